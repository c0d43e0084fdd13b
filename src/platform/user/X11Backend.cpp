#include "Backend.h"
namespace platform::user {
std::unique_ptr<Backend> MakeX11Backend() { return nullptr; }
}
