// Questions that clear when enough different objects have had a qualifying contact. Each counts
// once, and stays counted until the retry.
#pragma once

#include "stages/first/first_era_question.h"

class Arrivals : public FirstEraQuestion {
 public:
  static constexpr int EVERY_TARGET = 0;

  struct Rule {
    Opening opening;
    Moment moment = Moment::TriggerEnter;
    ContactTest test;
    Side counted = Side::Other;
    int required = EVERY_TARGET;
    void (*mark)(const Contact&) = nullptr;
    void (*unmark)(Ref<SceneObject>) = nullptr;  // at a retry, for each counted object
    Pick unmark_too;
  };

  Arrivals(int number, Rule rule)
      : FirstEraQuestion(number, rule.opening), m_Rule(std::move(rule)) {}

  void OnContact(const Contact& contact) override;
  void ResetQuestion() override;

 protected:
  void Start() override;

 private:
  Rule m_Rule;
  Objects m_Counted;
};
