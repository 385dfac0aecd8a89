// The fan must blow five targets into the goals at once, or be steered past the checkpoints 0 to 4
// in order; touching checkpoint 0 starts the round over.
#include <array>

#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

class CheckpointFan : public JudgeQuestion {
 public:
  CheckpointFan()
      : JudgeQuestion(
            {.question = 623,
             .elements = {{.objects = Pick::Named("fan"),
                           .undo_on_exit = true,
                           .required = 5,
                           .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG}}},
             .extras = {TextAt({-2.1f, 0.17f, 0})}}) {}

  void ResetQuestion() override {
    m_Passed.fill(false);
    JudgeQuestion::ResetQuestion();
  }

 private:
  static constexpr int CHECKPOINTS = 5;

  void Start() override {
    JudgeQuestion::Start();
    Elements().front()->AddOnHitAction(EventTarget::TriggerAction({this, &CheckpointFan::OnPass}));
  }

  // A checkpoint is any object whose name holds "Collider" and ends in its digit; there are five.
  void OnPass(Collider& other) {
    const std::string& name = other.Object().Name();
    if (name.find("Collider") == std::string::npos || name.empty()) return;
    const char last = name.back();
    if (last < '0' || last >= '0' + CHECKPOINTS) return;
    const int checkpoint = last - '0';
    if (checkpoint == 0) m_Passed.fill(false);
    m_Passed[checkpoint] = true;
  }

  void Update() override {
    if (std::ranges::all_of(m_Passed, std::identity())) Judge().GameClear();
  }

  std::array<bool, CHECKPOINTS> m_Passed{};
};

}  // namespace

void AddCheckpointFanQuestion(Registry& registry) { registry.Add<CheckpointFan>("Question623"); }
