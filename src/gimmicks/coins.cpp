/*
 * Adds up coins that fall into a trigger and holds back an object at the start of each attempt. A
 * coin reads its worth from its object's name, and the catcher adds it on first contact, shows the
 * rest and sets the clear.
 */
#include "gimmicks/coins.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "puzzle/rigidbody_2d_util.h"

namespace jp::co::vesko::physics::userzindo5 {

void Coin::Start() {
  const char* end = Name().data() + Name().size();
  const auto [stop, error] = std::from_chars(Name().data(), end, value);
  // The whole name must be a number that fits: "100" gives 100, while "100 (1)" or an empty name
  // throws.
  if (error != std::errc() || stop != end) throw DataError("a coin's name must be its worth");
}

void CoinCatcher::Describe(Fields<CoinCatcher>& fields) {
  fields("target", &CoinCatcher::target);
  fields("display", &CoinCatcher::display);
}

void CoinCatcher::OnStart() {
  element = CreateQuestionElement();
  display->SetSortingOrder(1);
}

void CoinCatcher::OnUpdate() {
  // Overpaying shows 0: a target of 500 with 600 caught does not read -100.
  const std::string text = fmt::format("あと{}円", std::max(target - value, 0));
  if (display->GetText() != text) display->SetText(text);
}

void CoinCatcher::OnReset() {
  coinList.clear();
  value = 0;
}

void CoinCatcher::OnTriggerEnter(Collider& other) {
  const Ref<Coin> coin = other.GetComponent<Coin>();
  // A coin that bounces out and in again counts once, and leaving subtracts nothing.
  if (!element || !coin || std::ranges::count(coinList, coin) > 0) return;
  coinList.push_back(coin);
  value += coin->value;
  element->SetClear(value >= target);
}

void CoinSpwanner::Describe(Fields<CoinSpwanner>& fields) {
  fields("duration", &CoinSpwanner::duration);
  fields("target", &CoinSpwanner::target);
}

void CoinSpwanner::OnUpdate() {
  // Tested before the time advances, so even a duration of 0 holds the target for the first
  // update.
  if (!isActive && time > duration) SetReleased(true);
  time += Time::DELTA;
}

void CoinSpwanner::OnReset() {
  time = 0;
  SetReleased(false);
}

void CoinSpwanner::SetReleased(bool released) {
  isActive = released;
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(*target), !released);
  target->GetComponentInChildren<Collider>()->SetEnabled(released);
}

}  // namespace jp::co::vesko::physics::userzindo5
