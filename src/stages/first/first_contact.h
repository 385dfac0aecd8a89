// Questions that clear at the first qualifying contact: hit a wall, reach a goal, touch a sensor.
#pragma once

#include "stages/first/first_era_question.h"

class FirstContact : public FirstEraQuestion {
 public:
  using Reaction = void (*)(FirstEraQuestion& script, SceneObject& hit);

  static void HighlightAndClear(FirstEraQuestion& script, SceneObject& hit) {
    script.GameClear(hit);
  }
  static void JustClear(FirstEraQuestion& script, SceneObject&) { script.GameClear(); }

  struct Rule {
    Opening opening;
    Moment moment = Moment::TriggerEnter;
    ContactTest test;
    Reaction reaction = HighlightAndClear;
  };

  FirstContact(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening), m_Rule(std::move(rule)) {}

  void OnContact(const Contact& contact) override {
    if (contact.moment == m_Rule.moment && m_Rule.test(contact))
      m_Rule.reaction(*this, contact.other);
  }

 private:
  Rule m_Rule;
};
