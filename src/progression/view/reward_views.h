#pragma once
// Puts the reward and quest screens in place: registers their templates and opens REWARD_ITEM,
// QUEST_PROGRESS and QUEST_COMPLETE through the view manager (when one exists) for the
// progression models, handing them the dialog's controller; any other view goes to the hook that
// was there before. Calling it again changes nothing; uninstallRewardViews() puts the earlier
// hook back.
namespace qm {

void installRewardViews();
void uninstallRewardViews();

}  // namespace qm
