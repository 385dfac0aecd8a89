// Checks on the objects of a question's scene, for its author. Nothing in the game runs them;
// `zindo-tool validate` does.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"

class QuestionObjectChecker {
 public:
  enum class Status { None, Warning, Error };

  // One problem with one object.
  class Illegal {
   public:
    Illegal(Ref<SceneObject> object, Status status, std::string message)
        : sceneObject(object), status(status), message(std::move(message)) {}

    Ref<SceneObject> GetSceneObject() const { return sceneObject; }
    Status GetStatus() const { return status; }
    const std::string& GetMessage() const { return message; }
    // With "{0}" for the message and "{1}" for the object's name.
    std::string GetFormat() const;
    std::string GetLogMessage() const;

   private:
    Ref<SceneObject> sceneObject;
    Status status;
    std::string message;
  };

  virtual ~QuestionObjectChecker() = default;

  // Runs every check on this one object.
  static std::vector<Illegal> DetectAll(SceneObject& object);
  // The same, but logs the problems and says whether one is an error.
  static bool Run(SceneObject& object);

  virtual std::vector<Illegal> DetectProblem(SceneObject& object) const = 0;

 protected:
  // A trigger in the colour that tells the player that one cannot draw there.
  static bool IsBlueArea(const Collider& collider);
};
