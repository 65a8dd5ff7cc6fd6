/*
 * Runs a group's members side by side and finishes once all are accounted for. Execute subscribes
 * to each playable member and starts it; onMemberCompleted counts the completions.
 */
#include "battle/flow/actions/action_concurrent.h"

namespace qm {

ActionGroup::ActionGroup(BattleFlowContext* controller) : PlayableAction(controller) {}

ActionConcurrent::ActionConcurrent(BattleFlowContext* controller) : ActionGroup(controller) {}

void ActionConcurrent::Execute() {
    std::vector<PlayableAction*> members;
    for (const auto& action : ActionList)
        if (auto* member = dynamic_cast<PlayableAction*>(action.get()))
            members.push_back(member);
    expected_ = ActionList.size();
    if (members.size() != expected_) {
        // A member that cannot play counts as completed, so the group still ends.
        actionsCounter += static_cast<std::uint32_t>(expected_ - members.size());
    }
    // Also covers an empty list, where 0 >= 0 ends the group at once.
    if (actionsCounter >= expected_) {
        ActionFinished();
        return;
    }
    // Every subscription is in place before the first start, because a member may complete inside
    // StartAction.
    for (PlayableAction* member : members)
        subscriptions_.emplace_back(
            member,
            member->OnActionCompleted.add(
                [](void* group, PlayableAction* a) {
                    static_cast<ActionConcurrent*>(group)->onMemberCompleted(a);
                },
                this));
    for (PlayableAction* member : members)
        member->StartAction();
}

void ActionConcurrent::onMemberCompleted(PlayableAction* member) {
    // Unsubscribing first keeps a member from being counted twice. With three members, one
    // unplayable, the counter goes from 1 to 3.
    for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it)
        if (it->first == member) {
            member->OnActionCompleted.remove(it->second);
            subscriptions_.erase(it);
            break;
        }
    if (++actionsCounter == expected_)
        ActionFinished();
}

}  // namespace qm
