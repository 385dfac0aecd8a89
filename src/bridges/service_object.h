#pragma once

#include <string>

#include "engine/scene/component.h"

// The scene's first T, or a new one on a root object of that name.
template <class T>
Ref<T> FindOrCreateService(std::string object_name) {
  const Ref<T> existing = FindComponent<T>();
  return existing ? existing : SceneObject::Create(std::move(object_name))->AddComponent<T>();
}
