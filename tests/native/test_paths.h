// Where the native tests find the repository's fixtures and samples and the
// build's Lcc header folder. Only test_paths.cpp is compiled with these
// places, so no other test source depends on where the checkout lies (and a
// compiler cache serves them in any checkout).
#pragma once

#include <string>

namespace TestPaths {

const std::string& Fixtures();    // tests/fixtures, no slash at the end
const std::string& Samples();     // samples, no slash at the end
const std::string& LccInclude();  // the include folder beside Lcc, with a slash at the end

}  // namespace TestPaths
