/*
 * Drives the film manager and the subtitle line on simulated time and checks the order and moment
 * of their notifications. makeManager() builds the manager with a generated clip in place of a
 * real film, and its awake() starts the logo sequence at once. Tests then advance the clock to
 * either side of a deadline and compare `posted`, which SetUp() fills by watching the two
 * end-of-film events. Clip lengths and step sizes are chosen together, so changing one can make a
 * check pass or fail for another reason.
 */
#include "shell/startup/videos_manager.h"

#include <gtest/gtest.h>

#include "core/services/user_prefs.h"
#include "engine/engine.h"
#include "engine/video/video_player.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/startup/game_video.h"
#include "shell/startup/video_subtitles_ui.h"
#include "shell/subtitle.h"
#include "shell/startup/startup_test_fixture.h"

namespace qm::testing {
namespace {

class VideosTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        for (const char* e : {"FINISH_LOGO_VIDEO", "FINISH_PLAYING_VIDEO"})
            watch(e);
    }
    // The manager with a logo film of `seconds` (none when 0), as the main scene has it.
    VideosManager* makeManager(double seconds, bool broken = false) {
        videosObject = world.engine.createObject("Videos");
        // Kept inactive while it is wired up: awake() reads logoVideo and starts the logo, so it
        // must not run before the fields are set. setActive(true) below lets it run.
        videosObject->setActive(false);
        auto* manager = videosObject->addComponent<VideosManager>();
        manager->templateIntroVideo = "Test Intro";
        if (seconds > 0) {
            engine::GameObject* logo = world.engine.createObject("Logo", videosObject.get());
            film = logo->addComponent<LogoVideo>();
            film->video = logo->addComponent<engine::VideoPlayer>();
            // A broken film has a player but no clip.
            if (!broken)
                film->video->setClip(
                    std::make_shared<engine::VideoClip>("logo", seconds, 64, 36, 30));
            manager->logoVideo = film;
        }
        videosObject->setActive(true);
        return manager;
    }
    void TearDown() override {
        // Destroyed before the base teardown, whose frame() and resetStartup() then run with the
        // manager already given up.
        if (videosObject)
            engine::Object::destroy(videosObject.get());
        StartupTest::TearDown();
    }
    engine::Ref<engine::GameObject> videosObject;
    LogoVideo* film = nullptr;
};

TEST_F(VideosTest, WithoutALogoItsEndIsStillAnnouncedATenthOfASecondLater) {
    makeManager(0);
    // The announcement is due at 0.1 s: 0.08 s is just short of it, and the further 0.05 s reaches
    // 0.13 s.
    advance(0.08);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(VideosManager::isFinishedPlayingLogo());
    advance(0.05);
    EXPECT_EQ(posted, (std::vector<std::string>{"FINISH_LOGO_VIDEO", "FINISH_PLAYING_VIDEO logo"}));
    EXPECT_TRUE(VideosManager::isFinishedPlayingLogo());
}

TEST_F(VideosTest, TheLogoUnloadsTheFirstSceneAndTakesClicksOnlyAfterwards) {
    world.engine.registerScene("Splash", [](engine::Scene& s) { s.createObject("Splash"); });
    world.engine.loadScene("Splash", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(LogoVideo::isLoadedScene("Splash"));
    makeManager(1.0);
    EXPECT_TRUE(VideosManager::isShowingVideo());
    EXPECT_TRUE(VideosManager::isWaitingStartVideo()) << "a film waiting to start counts";
    // The loop is bounded so that a film that never starts fails the assertion below instead of
    // hanging. The steps are small because the Escape check needs to land within the film's first
    // 0.02 s.
    for (int i = 0; i < 10 && !film->isPlayingVideo(); ++i)
        world.engine.step(0.005);  // prepared, then started
    ASSERT_TRUE(film->isPlayingVideo());
    EXPECT_FALSE(film->enableClick);
    // Press and release each get their own step, 2 x 0.005 s, so the key is up again before the
    // longer advance.
    world.engine.keyboard().press(engine::KeyCode::Escape);
    world.engine.step(0.005);
    world.engine.keyboard().release(engine::KeyCode::Escape);
    world.engine.step(0.005);  // 0.01 s into the film
    advance(0.2);
    EXPECT_TRUE(posted.empty()) << "Escape within the first 0.02 s skips nothing";
    EXPECT_TRUE(film->unloadedScene());
    EXPECT_FALSE(LogoVideo::isLoadedScene("Splash"));
    EXPECT_TRUE(film->enableClick);
    film->onEscapePressed();  // skips: the end is announced 0.1 s later, long before 1 s
    // The film is only about 0.4 s in by the end of this, well short of its 1 s, so the events can
    // only come from the skip.
    advance(0.15);
    EXPECT_EQ(posted, (std::vector<std::string>{"FINISH_LOGO_VIDEO", "FINISH_PLAYING_VIDEO logo"}));
    EXPECT_FALSE(VideosManager::isShowingVideo());
}

TEST_F(VideosTest, ABrokenFilmWarnsAndEndsAsFinished) {
    makeManager(1.0, true);
    // A few frames let the film fail; the 0.2 s then covers the 0.1 s delay of the announcement.
    frames(3);
    advance(0.2);
    bool warned = false;
    for (const auto& e : log.entries())
        warned = warned || e.line.find("Can't play video ") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_EQ(posted, (std::vector<std::string>{"FINISH_LOGO_VIDEO", "FINISH_PLAYING_VIDEO logo"}));
}

TEST_F(VideosTest, TheIntroIsDueOnceAtTheStartCheckpoint) {
    // The name matches templateIntroVideo in makeManager(); without this template playIntroVideo()
    // would take its nothing-to-show path, which posts at once.
    world.engine.registerTemplate("Test Intro", [](engine::GameObject& g) {
        auto* intro = g.addComponent<IntroVideo>();
        intro->video = g.addComponent<engine::VideoPlayer>();
        intro->video->setClip(std::make_shared<engine::VideoClip>("intro", 0.5, 64, 36, 30));
    });
    struct Case {
        const char* name;
        int played;
        int checkpoint;
        bool plays;
    };
    for (const Case& c : {Case{"a first run at Start plays it", 0, 1, true},
                          Case{"past Start it is not offered", 0, 2, false},
                          Case{"a completed tutorial neither", 0, 7, false},
                          Case{"once played, never again", 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        restart();
        // Has to be set before makeManager(), because awake() copies the preference into the flag
        // that decides. FIRST_PLAY_KEY is removed so that the later check for 1 proves this case
        // wrote it.
        UserPrefs::SetInt(VideosManager::PLAYED_INTRO_KEY, c.played);
        UserPrefs::DeleteKey(VideosManager::FIRST_PLAY_KEY);
        UiHooks::current().tutorialCheckpoint = [&c] { return c.checkpoint; };
        VideosManager* manager = makeManager(0);
        // Waits out the logo's end at 0.1 s. Before that hasToPlayLogoVideo is already false, but
        // the logo events would still arrive and mix with the intro's; clearing `posted` leaves
        // only the latter.
        advance(0.15);
        posted.clear();
        EXPECT_EQ(manager->checkPlayIntroVideo(), c.plays);
        if (c.plays) {
            EXPECT_TRUE(VideosManager::isWaitingStartVideo()) << ::testing::PrintToString(posted);
            // Covers the preparation and the 0.5 s clip. The intro's end is posted without the
            // logo's extra 0.1 s.
            advance(0.8);
            EXPECT_EQ(posted, (std::vector<std::string>{"FINISH_PLAYING_VIDEO intro"}));
            EXPECT_EQ(UserPrefs::GetInt(VideosManager::PLAYED_INTRO_KEY, 0), 1);
            EXPECT_EQ(UserPrefs::GetInt(VideosManager::FIRST_PLAY_KEY, 0), 1);
            EXPECT_FALSE(VideosManager::isShowingVideo());
        }
        // The next case builds its own manager, so this one must be gone before its awake() runs.
        engine::Object::destroy(videosObject.get());
        frame();
    }
}

TEST_F(VideosTest, TouchingSubtitleLinesSwitchInTheFrameTheFirstEnds) {
    // Supplies a translation table for English alone. The hook is needed only during
    // loadTranslation() and is emptied right after it, so later tests don't read this table.
    TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
        if (name != "English")
            return std::nullopt;
        return tableJson({{"intro_line_1", "first"}, {"intro_line_2", "second"}});
    };
    TextManager::reset();  // English, whatever an earlier test chose
    TextManager::loadTranslation(LoadFrom::Remote);
    TextEnvironment::archiveEntry = nullptr;
    engine::GameObject* object = world.engine.createUIObject("Subtitles");
    auto* line = engine::UiFactory::text("Line", object, "", 20, {400.f, 40.f});
    auto* ui = object->addComponent<VideoSubtitlesUI>();
    ui->subtitleText = line;
    auto* player = object->addComponent<engine::VideoPlayer>();
    player->setClip(std::make_shared<engine::VideoClip>("intro", 5.0, 64, 36, 30));
    const auto subtitle = [](const char* start, const char* end, const char* key) {
        auto s = std::make_shared<Subtitle>();
        s->start = start;
        s->end = end;
        s->textKey = key;
        return s;
    };
    // A list that isn't empty keeps the lookup to these two lines. The first ends exactly where
    // the second starts, at 1 s.
    ui->play({subtitle("00:00:00.500", "00:00:01", "intro_line_1"),
              subtitle("00:00:01", "00:00:02", "intro_line_2")},
             player);
    player->play();
    std::vector<std::string> shown;
    // 150 steps of 0.02 s make 3 s: past the second line's end at 2 s but short of the clip's 5 s,
    // so the final blank comes from the line ending and not from the film stopping.
    for (int i = 0; i < 150; ++i) {
        world.engine.step(0.02);
        // Hiding only deactivates the label and leaves its old text in place, so the active state
        // has to be read as well.
        const std::string now = line->gameObject().activeSelf() ? line->text() : "";
        // Records changes only, which reduces the 150 samples to a few entries; a single blank
        // frame between the lines would add an extra "".
        if (shown.empty() || shown.back() != now)
            shown.push_back(now);
    }
    // Nothing shows between the two lines.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "first", "second", ""}));
    engine::Object::destroy(object);
}

}  // namespace
}  // namespace qm::testing
