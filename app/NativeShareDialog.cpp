#include "app/NativeShareDialog.h"

#include <string>

#include "common/Constans.h"
#include "services/ServiceHub.h"

void NativeShareDialog::InviteFriends() {
    services::ServiceHub::Share().Share({std::string(Constans::shareDialogText),
                                         std::string(Constans::shareDialogTitle),
                                         std::string(Constans::shareDialogSubject)});
}
