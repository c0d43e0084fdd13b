#include <portability/UserMachine.h>

#include <algorithm>
#include <iterator>

namespace portability {
namespace {

// Generated at configure time from user-machine-libraries.txt, sorted.
const std::string_view kLibraries[] = {
#include "UserMachineLibraries.inc"
};

} // namespace

bool UserMachineHas(std::string_view soname)
{
    return std::binary_search(std::begin(kLibraries), std::end(kLibraries), soname);
}

} // namespace portability
