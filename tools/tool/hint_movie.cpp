// zindo-tool hint-movie: films one question's solution.
#include "app/hint_movies.h"
#include "commands.h"

namespace {

class HintMovie : public Command {
 public:
  std::vector<Option> Options() override {
    return {{"question", &m_Question, "its number", true},
            {"--out", &m_File, "the MP4 file to write", true}};
  }

  int Run() override {
    // The question is loaded before filming begins. A failure has to arrive as an exception, which
    // main prints and turns into exit code 1, since the return value is fixed.
    RenderHintMovie(QuestionFile::Load(m_Question), m_File);
    return 0;
  }

 private:
  int m_Question = 0;
  std::filesystem::path m_File;
};

}  // namespace

std::unique_ptr<Command> MakeHintMovieCommand() { return std::make_unique<HintMovie>(); }
