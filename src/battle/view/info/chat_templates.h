#pragma once
// Our chat templates until the battle's art supplies its own:
//   "BattleViewChat" [BattleViewChat] / "Dismiss" [Image, Button] / "Selector"
//       [ChatBubbleSelector] / "Item 0".."Item 3" [ChatBubbleSelectorItemUI, Image, Button]
//       / "Text"
//   "ChatBubbleUI" [ChatBubbleUI] / "Body", "BodyInverted" [Image], "Text" [Text]
namespace qm {

inline constexpr const char* kBattleViewChatTemplate = "BattleViewChat";

void registerChatTemplates();

}  // namespace qm
