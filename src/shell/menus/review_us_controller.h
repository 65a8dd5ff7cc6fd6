#pragma once
// The review prompt (REVIEW_US): agree sends "UserReview", opens the store's review page, marks
// the review rated and shows the review reward; later asks again another time; no thanks never
// again. Each answer closes the screen first and acts when the closing has finished.
#include <functional>
#include <string_view>

#include "engine/component.h"

namespace qm {

class ReviewUsController : public engine::Component {
  public:
    static constexpr std::string_view REWARD_ITEM_ID = "4fe333af17ff31fea7cf6b88";
    static constexpr std::string_view REWARD_TITLE = "pending_title_review_reward";
    static constexpr std::string_view REWARD_BODY = "pending_body_review_reward";

    void onClickReview();
    void onClickLater();
    void onClickNoThanks();
    void onExit(std::function<void()> action);
    static void exitRateGame();
};

}  // namespace qm
