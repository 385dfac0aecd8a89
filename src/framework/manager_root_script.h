#pragma once

#include "engine/scene/template.h"
#include "framework/singleton_script.h"

// Places the sound manager under itself. On a later load of the scene the copy removes itself.
class ManagerRootScript : public Component {
  void OnCreate() override {
    Instantiate(Assets::Load<Template>("templates/ui/sound_manager_server.json"),
                {.parent = Object()});
  }
};

// Keeps its object, and whatever else is on it, across scene loads.
class ResourceManagementScript : public SingletonScript<ResourceManagementScript> {
  void OnCreate() override { ClaimInstance(); }
};
