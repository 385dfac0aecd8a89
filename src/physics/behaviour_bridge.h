// A question's scene holds a bridge in place of a behaviour. On its first frame in a question the
// bridge adds the behaviour to its own object, hands over its settings and has every retry reset
// it. A behaviour that is there already, placed in the scene or copied with the object, is used as
// it is.
#pragma once

#include "framework/extend_util.h"
#include "puzzle/question_base.h"

template <class Behaviour>
class BehaviourBridge : public Component {
 public:
  void OnReset() {
    if (obj) obj->OnReset();
  }

  Ref<Behaviour> obj;  // from the first frame on

 protected:
  void Attach() {
    obj = Object().template GetOrAddComponent<Behaviour>();
    HandOver(*obj);
  }

  void Start() override {
    if (!ExtendUtil::IsInGame()) return;
    Attach();
    QuestionBase::Current()->RegisterResetDelegate({this, &BehaviourBridge::OnReset});
  }

 private:
  virtual void HandOver(Behaviour&) {}
};
