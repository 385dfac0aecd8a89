#pragma once

inline namespace engine {

class Collider;
struct Collision;

// A component that derives from this, on the object of a SoftBodySprite, hears of the contacts
// between that body's points and everything else.
class SoftBodyListener {
 public:
  virtual void OnJellyTriggerEnter2D(Collider& other) = 0;
  virtual void OnJellyTriggerExit2D(Collider& other) = 0;
  virtual void OnJellyCollisionEnter2D(const Collision& collision) = 0;
  virtual void OnJellyCollisionExit2D(const Collision& collision) = 0;

 protected:
  ~SoftBodyListener() = default;
};

}  // namespace engine
