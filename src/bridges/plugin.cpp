/*
 * Keeps the current world's table of plugin classes and its queue of messages to scene objects.
 * Calls go straight from a handle to the plugin's method table and return at once, while posted
 * messages wait in the queue until BeginFrame delivers them by object name.
 */
#include "bridges/plugin.h"

#include <fmt/format.h>

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace {

struct PostedMessage {
  std::string object_name;
  std::string name;
  MessageValue value;
};

struct PluginTable : System {
  void BeginFrame() override {
    // Empties the queue before delivery, so a message posted by a receiver waits for the next
    // frame and does not grow the vector being walked.
    for (const PostedMessage& message : std::exchange(posted, {})) {
      const Ref<SceneObject> receiver = FindByName(message.object_name);
      if (!receiver) continue;
      World::Current().Guard(receiver, [&] { receiver->SendMessage(message.name, message.value); });
    }
  }

  std::map<std::string, std::shared_ptr<Plugin>, std::less<>> classes;
  std::vector<PostedMessage> posted;
};

}  // namespace

Json Plugin::Call(std::string_view method, const Json::Array& arguments) {
  // The number of arguments is part of the key, so "PostTweet" with two and with three arguments
  // are separate methods.
  const auto found = m_Methods.find({std::string(method), arguments.size()});
  if (found == m_Methods.end()) {
    throw PluginError(fmt::format("no method {} with {} arguments", method, arguments.size()));
  }
  return found->second(arguments);
}

std::shared_ptr<Plugin> Plugin::Construct() { throw PluginError("this class has no objects"); }

PluginHandle PluginHandle::Bind(std::string_view class_name) {
  return PluginHandle(Plugins::Find(class_name));
}

PluginHandle PluginHandle::Construct(std::string_view class_name) {
  const std::shared_ptr<Plugin> type = Plugins::Find(class_name);
  // The installed plugin acts as the factory for its objects. A missing class gives an unbound
  // handle, but an installed class without objects throws PluginError.
  return PluginHandle(type ? type->Construct() : nullptr);
}

std::shared_ptr<Plugin> Plugins::Find(std::string_view class_name) {
  const auto& classes = World::State<PluginTable>().classes;
  const auto found = classes.find(class_name);
  return found == classes.end() ? nullptr : found->second;
}

void Plugins::Install(std::string class_name, std::shared_ptr<Plugin> plugin) {
  World::State<PluginTable>().classes[std::move(class_name)] = std::move(plugin);
}

void Plugins::PostMessage(std::string object_name, std::string message, MessageValue value) {
  World::State<PluginTable>().posted.push_back(
      {std::move(object_name), std::move(message), std::move(value)});
}
