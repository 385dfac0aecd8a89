// An emitter of small pictures that fly, fade and may strike colliders.
//
//   "ParticleSystem": {"rate": 40, "lifetime": [0.6, 1], "speed": 2, "spread": 30,
//                      "startColor": "amber", "colorOverLifetime": ["ink", "ink:0"]}
//
// Particles live in the world: they do not follow their emitter, and vanish when it is deactivated.
// Each system has a random source of its own, so decoration never changes the course of a game.
//
// With "collides", a particle that flies into a solid collider ends or bounces there. The message
// "OnParticleCollision", with the emitter's object, then goes to the collider's object and to its
// body's, at most once a frame each. Particles push nothing.
#pragma once

#include <random>
#include <vector>

#include "engine/graphics/renderer.h"

inline namespace engine {

// A value drawn anew for each particle. In data, a number or [least, most].
struct ParticleRange {
  float min = 0;
  float max = 0;
};

template <>
struct FieldCodec<ParticleRange> {
  static void Read(ParticleRange& field, const Json& value, FieldReader& reader);
};

class ParticleSystem : public Renderer {
 public:
  static constexpr char COLLISION_MESSAGE[] = "OnParticleCollision";

  // Emission  "rate" (a second), "burst" (at each Play), "duration" (seconds; endless unless set),
  //           "playOnEnable", "maxParticles", "seed"
  // Birth     "area" (a box around the object), "direction" (degrees on the object; 90 is its up),
  //           "spread" (the cone's whole angle), "speed", "lifetime", "size", "spin", "startColor"
  // Flight    "gravityScale", "drag", "endSize" (a factor), "colorOverLifetime" (even steps)
  // Contact   "collides", "layers", "bounciness" (without it, a hit ends the particle)
  // Look      "sprite" (a disc unless set), and a renderer's fields
  // Messages  "Play", "Stop", "Clear"
  static void Describe(Fields<ParticleSystem>& fields);

  // Starts the emission over; particles in flight go on.
  void Play();
  // Ends the emission; particles in flight go on.
  void Stop() { m_Emitting = false; }
  void Clear() { m_Particles.clear(); }
  void Emit(int count);
  bool IsEmitting() const { return m_Emitting; }
  // Emitting, or with particles still in flight.
  bool IsPlaying() const { return m_Emitting || !m_Particles.empty(); }
  int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

  float EmissionRate() const { return m_Rate; }
  void SetEmissionRate(float per_second) { m_Rate = per_second; }
  // These two hold for particles born from now on.
  Color StartColor() const { return m_StartColor; }
  void SetStartColor(Color color) { m_StartColor = color; }
  void SetStartSize(float size) { m_Size = {size, size}; }
  void SetColorOverLifetime(std::vector<Color> steps) { m_ColorOverLifetime = std::move(steps); }
  void SetSprite(Asset<Sprite> sprite) { m_Sprite = std::move(sprite); }

  void Paint(Painter& painter) const override;
  Affine PaintTransform() const override { return {}; }

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    Color color;
    float size = 0;
    float angle = 0;
    float spin = 0;
    float lifetime = 0;
    float age = 0;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Rect LocalBounds() const override;

  float Draw(ParticleRange range);
  void EmitDue();
  // Returns what the particle struck, if anything.
  Ref<Collider> Fly(Particle& particle) const;
  Color ColorAt(float progress) const;

  float m_Rate = 0;
  int m_Burst = 0;
  std::optional<float> m_Duration;
  bool m_PlayOnEnable = true;
  int m_MaxParticles = 1000;
  unsigned m_Seed = 1;
  Vec2 m_Area;
  float m_Direction = 90;
  float m_Spread = 0;
  ParticleRange m_Speed{1, 1};
  ParticleRange m_Lifetime{1, 1};
  ParticleRange m_Size{0.15f, 0.15f};
  ParticleRange m_Spin;
  Color m_StartColor;
  float m_GravityScale = 0;
  float m_Drag = 0;
  float m_EndSize = 1;
  std::vector<Color> m_ColorOverLifetime;
  bool m_Collides = false;
  LayerMask m_Layers = LayerMask::All();
  std::optional<float> m_Bounciness;
  Asset<Sprite> m_Sprite;

  std::vector<Particle> m_Particles;
  std::minstd_rand m_Random;
  bool m_Emitting = false;
  float m_Seconds = 0;  // since Play
  float m_Due = 0;      // the fraction of a particle that the rate still owes
};

}  // namespace engine
