// A server pours bubbles into the scene (1014): one leaves "Server" every fifth of a second, taken
// from the bubble pool, which takes back those that reach its trigger. The stream stops at the
// clear, which the scene's judge decides, and a retry starts it again with no bubble left.
#include <array>

#include "gimmicks/emitters.h"
#include "puzzle/question_judge_manager.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/late/families.h"

namespace {

// Twelve frames make exactly a fifth of a second, which is not yet over it: a bubble leaves every
// thirteenth frame.
constexpr int PUSH_FRAMES = 12;
constexpr float PUSH_SCALE = 10;

class BeerServer {
 public:
  BeerServer(Ref<SceneObject> push_obj, Ref<SceneObject> bubble_parent,
             std::array<Ref<SceneObject>, 3> push_dirs, Ref<BeerBubbleRecyclePool> pool)
      : m_PushObj(push_obj), m_BubbleParent(bubble_parent), m_PushDirs(push_dirs), m_Pool(pool) {}

  // Only the second direction sets the push, by its place in the world, not by its way from the
  // server.
  void Push() {
    if (m_StopPush) return;
    const Ref<SceneObject> bubble = m_Pool->GetBubble();
    bubble->SetPosition(m_PushObj->Position());
    const Ref<Body> body = bubble->GetComponent<Body>();
    bubble->SetParent(m_BubbleParent, Keep::World);
    Rigidbody2DUtil::SetIsKinematic(body, false);
    body->AddForce(m_PushDirs[1]->Position().XY() * PUSH_SCALE);
  }

  void Stop() { m_StopPush = true; }

  void Reset() {
    m_StopPush = false;
    m_Pool->Reset();
  }

 private:
  Ref<SceneObject> m_PushObj;
  Ref<SceneObject> m_BubbleParent;
  std::array<Ref<SceneObject>, 3> m_PushDirs;
  Ref<BeerBubbleRecyclePool> m_Pool;
  bool m_StopPush = false;
};

class BubbleServer : public QuestionBase {
 private:
  void Start() override {
    QuestionBase::Start();
    m_Server.emplace(FindByName("Server"), FindByName("QUEST_ROOT_serverRoot"),
                     std::array{FindByName("PushDirection0"), FindByName("PushDirection1"),
                                FindByName("PushDirection2")},
                     FindByName("BeerBubbleRecyclePool")->GetComponent<BeerBubbleRecyclePool>());
    // No effect holds the clear back: the judge clears right after this.
    FindComponent<QuestionJudgeManager>()->RegisterOnGameClearDelegate(
        {this, [this] { m_Server->Stop(); }});
    RegisterResetDelegate({this, [this] {
                             m_Frames = 0;
                             m_Server->Reset();
                           }});
  }

  void Update() override {
    if (!m_Server || ++m_Frames <= PUSH_FRAMES) return;
    m_Server->Push();
    m_Frames = 0;
  }

  std::optional<BeerServer> m_Server;
  int m_Frames = 0;  // since the last push, or the last try while the stream is stopped
};

}  // namespace

void AddBubbleServerQuestion(Registry& registry) { registry.Add<BubbleServer>("Question1014"); }
