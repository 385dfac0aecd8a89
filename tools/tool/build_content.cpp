/*
 * Builds the game's content and renders the thumbnails that go with it. BuildContent is given two
 * callbacks, one for questions and one for user stages, and both pass their jobs to RenderAll.
 * That runs each job through RunForkedJobs, where a new QuestionRunner opens the stage, Pose
 * readies the view and the picture returns as text. The results are gathered in one FileBatch and
 * committed together.
 */
#include <fmt/format.h>

#include "app/forked_jobs.h"
#include "app/install.h"
#include "app/question_runner.h"
#include "app/user_stage_file.h"
#include "commands.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/io/file.h"
#include "resources/content_builder.h"
#include "userstage/service/craft_records.h"

namespace {

// In pixels. At these proportions the walls just fit.
constexpr Vec2 THUMBNAIL_SIZE{320, 240};
constexpr int FRAMES_TO_SET_UP = 2;

// The question as it opens, without its title, so that one picture serves both languages.
void Pose(QuestionRunner& runner, const QuestionFile& question) {
  runner.Open(question);
  runner.Step(FRAMES_TO_SET_UP);
  // Looked up only after the frames have run. A name that the scene lacks is skipped.
  for (const char* name : {"TextArea", "FingerUI", "GoalCaption"}) {
    if (const Ref<SceneObject> overlay = FindByName(name)) overlay->SetActive(false);
  }
  Screen::SetSize(THUMBNAIL_SIZE);
}

std::string RenderQuestion(int number) {
  QuestionRunner runner;
  Pose(runner, QuestionFile::Load(number));
  return runner.Capture().EncodePng();
}

// Gives JSON rather than a bare PNG: the same pose captured twice, at 320x240 and at 640x480.
std::string RenderUserStage(int id) {
  using namespace jp::co::vesko::physics::craft;
  QuestionRunner runner;
  Pose(runner, UserStageFile::AsQuestion(id));
  const auto picture = [](Vec2 size) {
    return ToWire(ThumbnailData::FromPicture(CaptureScreen(size.x, size.y)));
  };
  const Json members = Json::Object{{"thumbnail", picture(THUMBNAIL_SIZE)},
                                    {"thumbnail_large", picture(THUMBNAIL_SIZE * 2)}};
  return members.Dump();
}

void RenderAll(const std::vector<ThumbnailJob>& jobs, std::string_view kind,
               std::string (*render)(int)) {
  FileBatch pictures;
  std::string failures;
  const auto job = [&](int index) { return render(jobs[index].number); };
  // The text is the file's content if the job succeeded, and otherwise the reason that goes into
  // the error.
  RunForkedJobs(std::ssize(jobs), job, [&](int index, const JobResult& result) {
    if (result.succeeded) {
      pictures.Add(jobs[index].file, result.text);
    } else {
      failures += fmt::format("\n  {} {}: {}", kind, jobs[index].number, result.text);
    }
  });
  // Committed before the throw, so one stage that cannot be rendered does not cost the pictures of
  // the others, while the command still learns of every failure at once.
  pictures.Commit();
  if (!failures.empty()) throw DataError("cannot render thumbnails:" + failures);
}

class BuildContentCommand : public Command {
 public:
  std::vector<Option> Options() override { return {}; }

  int Run() override {
    // Gives "320x240", which stands among the inputs of both kinds of thumbnail, so that a change
    // of size shows there as a change of palette or template does.
    const std::string size = fmt::format("{}x{}", THUMBNAIL_SIZE.x, THUMBNAIL_SIZE.y);
    const ContentBuildResult result = BuildContent(
        {.content = ContentFolder(),
         .output = BuildFolder() / "content",
         .cache = BuildFolder() / "thumbnails",
         .render_thumbnails = [](const auto& jobs) { RenderAll(jobs, "question", RenderQuestion); },
         .thumbnail_inputs = {size, "palette.json", "templates/puzzle/field.json"},
         .render_user_stages =
             [](const auto& jobs) { RenderAll(jobs, "user stage", RenderUserStage); },
         .user_stage_inputs = {size, "palette.json", "templates/craft/host.json",
                               "master/craft_parts.json"}});
    fmt::print("Content: {} files, {} written, {} thumbnails rendered\n", result.files,
               result.written, result.thumbnails_rendered);
    return 0;
  }
};

}  // namespace

std::unique_ptr<Command> MakeBuildContentCommand() {
  return std::make_unique<BuildContentCommand>();
}
