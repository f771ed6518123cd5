#pragma once
// Names a parameterised test after its case's label: the label's letters and digits.
#include <cctype>
#include <string>

namespace tamrix::test {

struct LabelName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name;
    for (const char* c = info.param.label; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
  }
};

}  // namespace tamrix::test
