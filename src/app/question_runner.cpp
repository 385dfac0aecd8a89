/*
 * Runs one question at a time in a world of its own, which the caller advances frame by frame.
 * Open mounts the question's text as an asset, lets the question manager build the scene from it,
 * and waits for a hosted user stage where there is one. After that, Step feeds recorded touches to
 * the input, advances the world and looks for the clear. Leave and Retry hand an action to the
 * driver component and then step, so that it runs inside that frame.
 */
#include "app/question_runner.h"

#include <algorithm>

#include "app/install.h"
#include "desktop/desktop_plugins.h"
#include "engine/base/error.h"
#include "engine/graphics/capture.h"
#include "engine/io/data_folders.h"
#include "engine/net/http.h"
#include "engine/scene/template.h"
#include "engine/ui/event_system.h"
#include "framework/input_manager_script.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"
#include "puzzle/question_manager_script.h"
#include "services/local_services.h"
#include "userstage/runtime/craft_zindo.h"
#include "userstage/runtime/define.h"
#include "userstage/runtime/parts_manager.h"

namespace {

constexpr char RUNNER_TEMPLATE[] = "templates/puzzle/runner.json";
constexpr char HOST_TEMPLATE[] = "templates/craft/host.json";

namespace craft = jp::co::vesko::physics::craft;

}  // namespace

// Serves the open question's file, which need not be on the disk.
class QuestionRunner::Source : public AssetSource {
 public:
  std::optional<std::string> Read(const std::string& wanted) const override {
    return wanted == path ? std::optional(text) : std::nullopt;
  }

  // Open changes both fields only while the source is unmounted.
  std::string path;
  std::string text;
};

// The game's buttons act among a frame's updates, after its physics. Elements and colliders rely on
// that at a retry, so the runner's buttons act there too.
class QuestionRunner::Driver : public Component {
 public:
  Action<> pending;

 private:
  // The action is taken out before it runs, so it runs once, and one that it sets in turn waits
  // for the next update.
  void Update() override { std::exchange(pending, nullptr)(); }
};

QuestionRunner::QuestionRunner(std::string_view language, const Registry& types)
    : m_World(types, {.assets = ContentFolder()}), m_Source(std::make_shared<Source>()) {
  SystemLanguageManager::SetDeviceLocale(language);
  m_Driver = SceneObject::Create("Runner")->AddComponent<Driver>();
  const Ref<SceneObject> root = Instantiate(Assets::Load<Template>(RUNNER_TEMPLATE));
  m_Field = root->GetComponentInChildren<PlayField>(Include::Inactive);
}

// Defined here, where LocalServices is a complete type, as the unique_ptr needs in order to delete
// it.
QuestionRunner::~QuestionRunner() = default;

void QuestionRunner::Open(const QuestionFile& question) {
  const auto manager = QuestionManagerScript::Instance();
  if (manager->ExecQuestion()) Leave();

  // Two questions can share a path: the samples that UserStageFile hosts all use one question
  // number. So the old text is unmounted and unused assets are dropped before the new text takes
  // the path.
  Assets::Unmount(*m_Source);
  Assets::UnloadUnused();
  m_Source->path = QuestionFile::PathOf(question.number);
  m_Source->text = question.text;
  Assets::Mount(m_Source);
  // Loaded here first, because the resource manager would only say that it failed, not why.
  const std::string scene_path = m_Source->path + "#scene";
  const Asset<Template> scene = Assets::Load<Template>(scene_path);

  const QuestionManagerScript::QuestionInformation information{
      .questionUID = static_cast<unsigned>(question.number),
      .displayedQuestionId = question.number,
      .questionPrefabInformation = AssetInformation::BuiltIn(scene_path),
      .titleJa = question.title_ja,
      .titleEn = question.title_en};
  const auto show = [this] {
    m_Field->Object().SetActive(true);
    LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::GAME);
    m_Field->Begin();
  };
  std::optional<std::string> failure;
  // Only noted here; Open throws it once the routine has ended.
  const auto fail = [&failure](const std::string& reason) { failure = reason; };
  const RoutineHandle loading =
      m_Driver->StartRoutine(manager->CreateQuestionAsync(information, show, fail));
  while (loading.IsRunning()) m_World.Step();
  if (failure) throw DataError(*failure);
  if (manager->MainQuest()->GetComponent<craft::CraftZindoQuestion>()) AwaitHostedStage();

  // The loading steps went straight to the world, so they fed no input and do not count as frames.
  m_Frame = 0;
  m_Cleared = false;
}

void QuestionRunner::AwaitHostedStage() {
  if (!m_Services) {
    // The samples are served from their sources, since the content build itself comes this way.
    m_Services = std::make_unique<LocalServices>(
        LocalServicesOptions{.data = DataFolders::Root() / "services",
                             .content = ContentFolder(),
                             .built_content = ContentFolder()});
    // The mode's requests name the device, as the game's do.
    InstallDesktopPlugins(DataFolders::Root());
    Settings::Current().Apply(m_Services->ClientSettings(), "local services");
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    Instantiate(Assets::Load<Template>(HOST_TEMPLATE));
  }
  do {
    m_World.Step();
    Http::WaitForTraffic();
  } while (FindComponent<craft::CraftZindo>()->IsLoading());
  if (!craft::PartsManager::FramesInPlay()) throw DataError("its user stage did not load");
}

void QuestionRunner::Leave() {
  m_Player.Stop();
  m_Driver->pending = [this] {
    m_Field->Leave();
    m_Field->Object().SetActive(false);
    LayerManagerScript::Instance()->ChangePrevLayer();
  };
  m_World.Step();
  m_Cleared = false;
}

void QuestionRunner::Play(Strokes strokes) {
  m_Player.Stop();
  // The old player has to be stopped first, since this assignment forgets which fingers its
  // strokes hold down.
  m_Player = StrokePlayer(std::move(strokes));
}

void QuestionRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    m_Player.Feed();
    m_World.Step();
    ++m_Frame;
    m_World.Guard(m_Field->Object(), [this] {
      // Once seen, a clear stays until Leave or Open, whatever the manager answers later.
      if (!m_Cleared) m_Cleared = QuestionManagerScript::Instance()->IsQuestClear();
    });
  }
}

// The limit is compared with the frames since the opening or the retry, not with the steps made
// here: from frame 100, a limit of 1800 leaves at most 1700 steps.
bool QuestionRunner::RunToClear(int frame_limit) {
  while (!m_Cleared && m_Frame < frame_limit) Step();
  return m_Cleared;
}

bool QuestionRunner::CanRetry() const {
  return !m_Cleared && !InputManagerScript::Instance()->IsInvalidMode() && m_Field->CanRetry();
}

bool QuestionRunner::Retry() {
  // The finger has to leave the field before it can press a button.
  const bool was_playing = IsPlaying();
  m_Player.Stop();
  if (was_playing) Step();

  bool retried = false;
  // CanRetry is asked inside the frame, as the step that lifted the finger may have changed the
  // answer. Capturing the local by reference works because the Step below runs the action before
  // this method returns.
  m_Driver->pending = [this, &retried] { retried = CanRetry() && m_Field->Retry(); };
  Step();
  // A refused retry leaves the count running, though the input has been stopped all the same.
  if (retried) m_Frame = 0;
  return retried;
}

std::vector<Ref<SceneObject>> QuestionRunner::FinishedStrokes() {
  std::vector<Ref<SceneObject>> strokes = FindAllWithTag(DRAW_ROOT_TAG);
  // The user stage's tag is tried only when the first finds nothing at all, before strokes without
  // a body are dropped.
  if (strokes.empty()) strokes = FindAllWithTag(craft::define::Tag::TAG_DRAW_ROOT);
  std::erase_if(strokes, [](Ref<SceneObject> stroke) { return !stroke->GetComponent<Body>(); });
  std::ranges::sort(strokes, {}, &SceneObject::InstanceId);
  return strokes;
}

Picture QuestionRunner::Capture() const { return CaptureScreen(); }
