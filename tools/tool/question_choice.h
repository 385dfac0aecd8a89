#pragma once

#include <algorithm>

#include "app/user_stage_file.h"
#include "command.h"

// The options of a command that works on questions, or on the sample user stages in the same way.
class QuestionChoice {
 public:
  // The command's own follow.
  std::vector<Option> OptionsWith(std::vector<Option> own) {
    own.insert(own.begin(),
               {{"ranges", &m_Ranges, "Questions: 7, 1-260 or all", true},
                {"--user-stages", &m_UserStages, "The numbers are those of sample user stages"}});
    return own;
  }

  std::vector<int> Numbers() const { return NumbersOf(m_Ranges); }
  // Of other ranges, of the same kind.
  std::vector<int> NumbersOf(const std::vector<std::string>& ranges) const {
    const bool wants_all = std::ranges::count(ranges, "all") > 0;
    return m_UserStages && wants_all ? UserStageFile::Ids() : QuestionNumbers(ranges);
  }
  QuestionFile Load(int number) const {
    return m_UserStages ? UserStageFile::AsQuestion(number) : QuestionFile::Load(number);
  }
  // Under content/.
  std::string PathOf(int number) const {
    return m_UserStages ? UserStageFile::PathOf(number) : QuestionFile::PathOf(number);
  }

 private:
  std::vector<std::string> m_Ranges;
  bool m_UserStages = false;
};
