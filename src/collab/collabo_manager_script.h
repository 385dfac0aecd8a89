// The collaboration events that the game server has announced. It belongs in the init scene: the
// event list arrives before the main scene loads.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "collab/collabo_base.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/sprite.h"
#include "framework/singleton_script.h"

// An event's key is the decimal stageUID of its page, or of any of its linked pages.
class CollaboManagerScript : public SingletonScript<CollaboManagerScript> {
 public:
  using EventInfo = ::EventInfo;

  // Ids that name no page of the master data are ignored, and a page keeps its first event.
  void RegisterCollaboInfo(const EventInfo& info);

  // UNKNOWN without an event, and DEFAULT for every event in review mode.
  CollaboBase::EventState IsEventState(const std::string& key) const;
  // Null without an event. Its State is the server's, also in review mode.
  std::shared_ptr<CollaboBase> GetEventInstance(const std::string& key) const;
  bool IsDuringEvent() const;

  static Asset<Sprite> ConvertTexture2DtoSprite(Picture picture);
  // The scale at which the sprite measures that many sprite pixels.
  static Vec3 ScaleSpritetoTargetSize(const Sprite& sprite, float width, float height);

 private:
  void OnCreate() override;

  std::map<std::string, std::shared_ptr<CollaboBase>> m_Collabo;
};
