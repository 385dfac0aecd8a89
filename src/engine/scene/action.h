// Callbacks that know their owner, and lists of them.
//
//   question.RegisterResetDelegate({this, &Door::Close});  // equal to any other {this,
//   &Door::Close} button.OnClick.Add({this, [this] { Open(); }});        // skipped once `this` is
//   destroyed button.OnClick.Add([] { Quit(); });                    // has no owner
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/ref.h"

inline namespace engine {

template <class... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}

  // An owner that is no Entity must outlive the action.
  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T*, Args...>
  Action(T* owner, Method method)
      : Action([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }) {
    static_assert(sizeof method <= sizeof m_Method);
    std::memcpy(m_Method.data(), &method, sizeof method);
    m_Identity = owner;
    if constexpr (std::is_base_of_v<Entity, T>) OwnBy(owner);
  }

  // A function is equal only to copies of the action made from it.
  template <class F>
  requires(!std::is_same_v<F, Action> && std::is_invocable_v<F&, Args...>) Action(F function)
      : m_Function(std::make_shared<std::function<void(Args...)>>(std::move(function))),
        m_Identity(m_Function.get()) {}

  template <class F>
  requires(!std::is_member_function_pointer_v<F> && std::is_invocable_v<F&, Args...>)
      Action(Entity* owner, F function)
      : Action(std::move(function)) {
    OwnBy(owner);
  }

  // False when empty or when the owner has been destroyed; calling it then does nothing.
  explicit operator bool() const { return m_Function && (!m_HasOwner || m_Owner); }

  void operator()(Args... args) const {
    if (!*this) return;
    const auto function = m_Function;  // the call may replace or destroy this action
    (*function)(std::forward<Args>(args)...);
  }

  bool operator==(const Action& other) const {
    return m_Identity == other.m_Identity && m_Method == other.m_Method && m_Owner == other.m_Owner;
  }

  bool IsOrphaned() const { return m_HasOwner && !m_Owner; }

 private:
  void OwnBy(Entity* owner) {
    m_Owner = owner;
    m_HasOwner = true;
  }

  std::shared_ptr<std::function<void(Args...)>> m_Function;
  const void* m_Identity = nullptr;
  std::array<char, 2 * sizeof(void*)> m_Method{};
  Ref<Entity> m_Owner;
  bool m_HasOwner = false;
};

// Actions in the order added; one may be in the list twice. The list may change while it is called.
template <class... Args>
class Listeners {
 public:
  void Add(Action<Args...> action) { m_Actions.push_back(std::move(action)); }

  // Removes the first occurrence and returns where it was, or -1.
  int Remove(const Action<Args...>& action) {
    const auto found = std::find(m_Actions.begin(), m_Actions.end(), action);
    if (found == m_Actions.end()) return -1;
    const int index = static_cast<int>(found - m_Actions.begin());
    m_Actions.erase(found);
    return index;
  }

  void Clear() { m_Actions.clear(); }
  bool Contains(const Action<Args...>& action) const {
    return std::find(m_Actions.begin(), m_Actions.end(), action) != m_Actions.end();
  }
  bool Empty() const { return m_Actions.empty(); }
  std::size_t Size() const { return m_Actions.size(); }

  // For callers that walk the changing list by position.
  const Action<Args...>& operator[](std::size_t index) const { return m_Actions[index]; }

  // Calls the listeners that the list held when the call began.
  void operator()(Args... args) {
    std::erase_if(m_Actions, [](const auto& action) { return action.IsOrphaned(); });
    const auto actions = m_Actions;
    for (const auto& action : actions) action(args...);
  }

 private:
  std::vector<Action<Args...>> m_Actions;
};

}  // namespace engine
