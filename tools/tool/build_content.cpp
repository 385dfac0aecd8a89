#include <fmt/format.h>

#include "app/forked_jobs.h"
#include "app/install.h"
#include "app/question_runner.h"
#include "commands.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/io/file.h"
#include "resources/content_builder.h"

namespace {

// In pixels. At these proportions the walls just fit.
constexpr Vec2 THUMBNAIL_SIZE{320, 240};
constexpr int FRAMES_TO_SET_UP = 2;

// The question as it opens, without its title, so that one picture serves both languages.
std::string RenderThumbnail(int question) {
  QuestionRunner runner;
  runner.Open(QuestionFile::Load(question));
  runner.Step(FRAMES_TO_SET_UP);
  for (const char* name : {"TextArea", "FingerUI"}) {
    if (const Ref<SceneObject> overlay = FindByName(name)) overlay->SetActive(false);
  }
  Screen::SetSize(THUMBNAIL_SIZE);
  return runner.Capture().EncodePng();
}

void RenderThumbnails(const std::vector<ThumbnailJob>& jobs) {
  FileBatch pictures;
  std::string failures;
  const auto render = [&jobs](int index) { return RenderThumbnail(jobs[index].question); };
  RunForkedJobs(std::ssize(jobs), render, [&](int index, const JobResult& result) {
    if (result.succeeded) {
      pictures.Add(jobs[index].png, result.text);
    } else {
      failures += fmt::format("\n  question {}: {}", jobs[index].question, result.text);
    }
  });
  pictures.Commit();
  if (!failures.empty()) throw DataError("cannot render thumbnails:" + failures);
}

class BuildContentCommand : public Command {
 public:
  std::vector<Option> Options() override { return {}; }

  int Run() override {
    const ContentBuildResult result =
        BuildContent({.content = ContentFolder(),
                      .output = BuildFolder() / "content",
                      .cache = BuildFolder() / "thumbnails",
                      .render_thumbnails = RenderThumbnails,
                      .thumbnail_inputs = {fmt::format("{}x{}", THUMBNAIL_SIZE.x, THUMBNAIL_SIZE.y),
                                           "palette.json", "templates/puzzle/field.json"}});
    fmt::print("Content: {} files, {} written, {} thumbnails rendered\n", result.files,
               result.written, result.thumbnails_rendered);
    return 0;
  }
};

}  // namespace

std::unique_ptr<Command> MakeBuildContentCommand() {
  return std::make_unique<BuildContentCommand>();
}
