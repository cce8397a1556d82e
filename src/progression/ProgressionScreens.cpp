/*
 * Passes one resource table on to six screen classes, each of which registers its own template
 * there; UIFriends, for one, ties its builder to RESOURCE_PATH, the path its Get() loads.
 */
#include "progression/ProgressionScreens.h"

#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"

namespace Brindle {

using namespace Platform;

void RegisterProgressionTemplates(Resources& resources) {
    UIMailPopup::RegisterTemplate(resources);
    UIRanking::RegisterTemplate(resources);
    UIPlayerInfo::RegisterTemplate(resources);
    UIPlayerInfoFriend::RegisterTemplate(resources);
    UIFriends::RegisterTemplate(resources);
    UISetting::RegisterTemplate(resources);
}

}  // namespace Brindle
