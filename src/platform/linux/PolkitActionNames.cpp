#include "platform/Authenticator.h"

#ifndef SZ_POLKIT_ID
#error "SZ_POLKIT_ID names the install's polkit actions (set by src/platform/CMakeLists.txt)"
#endif

namespace sz {

const char* const Authenticator::kActionId = SZ_POLKIT_ID ".authenticate";
const char* const Authenticator::kGateChangeActionId = SZ_POLKIT_ID ".authenticate-setting";

} // namespace sz
