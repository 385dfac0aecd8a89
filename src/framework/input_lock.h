#pragma once

#include "framework/input_manager_script.h"

// Holds one input lock for as long as it lives. As a routine's local it is also given back when the
// routine is cut short.
class InputLock {
 public:
  InputLock() { m_Input->ChangeInvalidMode(true); }
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;
  ~InputLock() {
    if (m_Input) m_Input->ChangeInvalidMode(false);
  }

 private:
  Ref<InputManagerScript> m_Input = InputManagerScript::Instance();
};
