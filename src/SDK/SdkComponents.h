#pragma once
// Makes the SDK's components known to scene and template files.

namespace Mirt {

void RegisterSdkComponents();

}  // namespace Mirt
