/*
 * Builds the start-up's scenes and views in code. The two register functions only store builders
 * by name; objects appear when a scene is loaded or a template is opened, so registration has to
 * come first. "Splash" loads "Main" on top of itself, and buildMain then makes the error manager,
 * the content loader, the menus, the videos and the startup object. The components of "Main" find
 * each other through pointers set here, and the templates are found by name.
 */
#include "shell/startup/startup_scene.h"

#include <memory>

#include "core/content/jsons_server_loader.h"
#include "core/services/is_quiting_app.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/video/video_player.h"
#include "net/error_manager.h"
#include "net/game_errors.h"
#include "net/hm_config.h"
#include "net/login_manager.h"
#include "net/maintenance_check.h"
#include "shell/loading_icon_controller.h"
#include "shell/menu_controller.h"
#include "shell/menu_scene.h"
#include "shell/menus/menu_services.h"
#include "shell/startup/download_assets_controller.h"
#include "shell/startup/game_video.h"
#include "shell/startup/init_game.h"
#include "shell/startup/init_legal.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/video_subtitles_ui.h"
#include "shell/startup/videos_manager.h"
#include "ui/button_video_skip.h"
#include "ui/progress_bar_ui.h"

namespace qm {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

// Written as 8-bit values over 255. The drawing test probes the panel and both bar colours in the
// rendered picture, (50, 48, 60) for the panel, so a change here has to be made there too.
const Color kBackground{30 / 255.f, 34 / 255.f, 52 / 255.f, 1.f};
const Color kPanel{50 / 255.f, 48 / 255.f, 60 / 255.f, 1.f};
const Color kBarBack{25 / 255.f, 25 / 255.f, 30 / 255.f, 1.f};
const Color kBarFill{90 / 255.f, 170 / 255.f, 110 / 255.f, 1.f};
const Color kPrimary{60 / 255.f, 110 / 255.f, 200 / 255.f, 1.f};
// Alpha 0 draws nothing, yet an Image of this colour still takes clicks.
const Color kClickArea{0.f, 0.f, 0.f, 0.f};

// The download popup: a 1000 x 360 panel, its title, the 800 x 40 bar and the percentage.
constexpr Vector2 kDownloadPanel{1000.f, 360.f};
constexpr Vector2 kBarSize{800.f, 40.f};

// Makes a centred white line of text. `size` is the font size, `box` the area it may fill and `at`
// the place of that area within the parent.
engine::Text* label(const char* name, GameObject* parent, const std::string& text, int size,
                    Vector2 box, Vector2 at) {
    engine::Text* t = UiFactory::text(name, parent, text, size, box);
    UiFactory::place(t->gameObject(), at, box);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setColor(Color::white());
    return t;
}

// The common base of the download popup and the welcome view. The rect transform is ensured first
// because stretch works on it.
MenuController* root(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::stretch(g);
    g.addComponent<engine::CanvasGroup>();
    auto* controller = g.addComponent<MenuController>();
    controller->playAnim = false;
    return controller;
}

void downloadingAssetsPopup(GameObject& g) {
    MenuController* controller = root(g);
    controller->showBlackLayer = true;
    controller->enableKeyInput = false;
    auto* download = g.addComponent<DownloadAssetsController>();
    engine::Image* panel = UiFactory::image("Panel", &g, kPanel, kDownloadPanel);
    UiFactory::place(panel->gameObject(), {0.f, 0.f}, kDownloadPanel);
    GameObject* body = &panel->gameObject();
    // Positions count from the panel's centre with y upwards. The title reaches 110 + 35 = 145 and
    // the lowest label -140 - 20 = -160, both inside the panel's half height of 180.
    label("Title", body, "Downloading new content", 40, {900.f, 70.f}, {0.f, 110.f});
    engine::Slider* slider = UiFactory::slider("ProgressBar", body);
    UiFactory::place(slider->gameObject(), {0.f, 0.f}, kBarSize);
    auto* bar = slider->gameObject().addComponent<ProgressLoadingUI>();
    bar->_progressBar = slider;
    // The slider's images are told apart by name alone: "Fill" gets the green and everything else
    // the dark colour. Renaming that part would leave the whole bar dark. `true` asks for inactive
    // children as well.
    for (engine::Image* part : slider->gameObject().getComponentsInChildren<engine::Image>(true))
        part->setColor(part->gameObject().name() == "Fill" ? kBarFill : kBarBack);
    download->progressBar = bar;
    download->textToDownload = label("TextToDownload", body, "", 34, {300.f, 60.f}, {0.f, -90.f});
    download->textPercentage = label("TextPercentage", body, "", 24, {300.f, 40.f}, {0.f, -140.f});
}

// The film's object covers its whole parent, so a click anywhere lands on it.
void introVideo(GameObject& g) {
    g.ensureRectTransform();
    UiFactory::stretch(g);
    // Clear: it only takes the clicks; the film draws on the camera's near plane.
    g.addComponent<engine::Image>()->setColor(kClickArea);
    auto* player = g.addComponent<engine::VideoPlayer>();
    auto* film = g.addComponent<IntroVideo>();
    film->video = player;
    film->clipAddress = "video_intro";
    film->skipWithButton = true;
}

void welcomeView(GameObject& g) {
    MenuController* controller = root(g);
    controller->showBlackLayer = false;
    engine::Image* back = UiFactory::image("Background", &g, kBackground);
    UiFactory::stretch(back->gameObject());
    label("Title", &g, "Welcome to Quillmoor", 64, {1200.f, 120.f}, {0.f, 180.f});
    engine::Button* guest = UiFactory::button("GuestButton", &g, "Play as guest");
    UiFactory::place(guest->gameObject(), {0.f, -60.f}, {420.f, 90.f});
    if (auto* image = guest->gameObject().getComponent<engine::Image>())
        image->setColor(kPrimary);
    // The join and the login manager are looked up at the click rather than captured, since a
    // restart can replace the join while a captured pointer would dangle. A logged-in user goes on
    // with the start-up; with any other status a guest login is asked for, and startedGame is read
    // at that moment too. Either object may be missing, and the click then does nothing.
    guest->onClick.addListener([] {
        InitLoginAndDownload* join = InitLoginAndDownload::instance();
        LoginManager* login = LoginManager::Instance();
        if (login && login->status == LoginManagerStatus::LOGGED_IN) {
            if (join)
                join->continueAsGuest();
        } else if (login) {
            login->doGuestLogin(InitLoginAndDownload::startedGame);
        }
    });
}

void buildMain(engine::Scene& scene, const std::function<void(engine::Scene&)>& addToMain) {
    // Built on top of "Splash", which goes soon: every root made here belongs to "Main".
    engine::SceneManager::setActiveScene(scene);
    // Made before the content loader, whose error hook forwards to ErrorManager.
    scene.createObject("ErrorManager")->addComponent<ErrorManager>();
    scene.createObject("JsonsServerLoader")->addComponent<JsonsServerLoaderObject>();
    // Calling an empty std::function throws, so a program with nothing to add may pass one.
    if (addToMain)
        addToMain(scene);
    // The header goes on only if the menus were built.
    if (GameObject* menus = MenuScene::build())
        MenuServices::addHeader(*menus);

    GameObject* videos = UiFactory::canvas("Videos");
    auto* manager = videos->addComponent<VideosManager>();
    // Has to match the template name given in registerStartupTemplates.
    manager->templateIntroVideo = "Intro Video";
    GameObject* logo = UiFactory::object("Logo Video", videos);
    UiFactory::stretch(*logo);
    logo->addComponent<engine::Image>()->setColor(kClickArea);
    auto* logoFilm = logo->addComponent<LogoVideo>();
    logoFilm->video = logo->addComponent<engine::VideoPlayer>();
    logoFilm->clipAddress = "video_logo";
    // Unlike the intro film, the logo is part of the scene and not a template, so it stays after
    // it ends. It begins inactive.
    logoFilm->destroyOnFinish = false;
    logo->setActive(false);
    manager->logoVideo = logoFilm;
    GameObject* overlay = UiFactory::object("Canvas", videos);
    UiFactory::stretch(*overlay);
    engine::Button* skip = UiFactory::button("Skip", overlay, "Skip");
    // On a 1920 x 1080 canvas this is the lower right corner: the right edge is at 800 + 100 = 900
    // of 960 and the lower edge at -460 - 35 = -495 of -540.
    UiFactory::place(skip->gameObject(), {800.f, -460.f}, {200.f, 70.f});
    auto* skipButton = skip->gameObject().addComponent<ButtonVideoSkip>();
    skipButton->button = skip;
    skipButton->_timeWaitFadeOut = 3.f;
    manager->skipButton = skipButton;
    manager->canvas = overlay;
    GameObject* subtitleObject = UiFactory::object("Subtitles", videos);
    UiFactory::stretch(*subtitleObject);
    auto* subtitles = subtitleObject->addComponent<VideoSubtitlesUI>();
    subtitles->subtitleText = label("Line", subtitleObject, "", 36, {1600.f, 80.f}, {0.f, -440.f});
    // The line stays over every screen: it must not take their clicks.
    subtitles->subtitleText->raycastTarget = false;
    manager->videosSubtitles = subtitles;

    // Made before the startup object because the join needs its pointer. The chain runs from
    // InitLegal to the join and from there to InitGame.
    GameObject* game = scene.createObject("InitGame");
    auto* initGame = game->addComponent<InitGame>();
    GameObject* startup = scene.createObject("Startup");
    // The maintenance check, the join and the legal step share one object, so deactivating
    // "Startup" affects all three.
    startup->addComponent<MaintenanceCheck>();
    auto* join = startup->addComponent<InitLoginAndDownload>();
    // Set only after addComponent has returned, so nothing that runs during the add can rely on
    // it.
    join->initGame = initGame;
    startup->addComponent<InitLegal>()->initLogin = join;
}

}  // namespace

// Additive keeps "Splash" loaded while "Main" is built, which is why buildMain has to make its own
// scene the active one.
void SplashScreen::awake() {
    engine::SceneManager::loadScene("Main", engine::LoadSceneMode::Additive);
}

// Constructor and destructor are defined here, where JsonsServerLoader is a complete type;
// destroying the unique_ptr needs that.
JsonsServerLoaderObject::JsonsServerLoaderObject() = default;
JsonsServerLoaderObject::~JsonsServerLoaderObject() = default;

void JsonsServerLoaderObject::awake() {
    loader_ = std::make_unique<JsonsServerLoader>();
    // The address and the error route are set before the loader's own awake, so whatever it starts
    // there can already use them.
    JsonsServerLoaderHooks& hooks = JsonsServerLoader::hooks();
    hooks.jsonUrl = HMConfig::jsonUrl;
    hooks.onError = [](std::uint32_t code, const std::string& message, const std::string& details,
                       bool showDialog) {
        // The loader reports a plain number; the cast turns it into the error manager's type
        // without checking that it names a known code.
        ErrorManager::onError(static_cast<ErrorCodes>(code), message, details, showDialog);
    };
    // False means that another loader is already in place. The return matters: this object is on
    // its way out and must not be marked to survive scene loads.
    if (!loader_->awake()) {
        engine::Object::destroy(&gameObject());
        return;
    }
    // A restart loads "Main" again: the first loader stays, so the content loaded once is kept
    // and the new scene's loader goes instead of setting it back to Idle.
    engine::Engine::current().dontDestroyOnLoad(gameObject());
}

void JsonsServerLoaderObject::update() {
    // Null until awake has run.
    if (loader_)
        loader_->update();
}

void registerStartupTemplates() {
    auto& engine = engine::Engine::current();
    // These names are the keys by which the templates are opened; a changed name has to change at
    // its users too.
    engine.registerTemplate("Downloading Assets Popup", downloadingAssetsPopup);
    engine.registerTemplate("Intro Video", introVideo);
    engine.registerTemplate("Welcome View", welcomeView);
}

void registerStartupScenes(std::function<void(engine::Scene&)> addToMain) {
    engine::SceneManager::registerScene("Splash", [](engine::Scene& scene) {
        GameObject* splash = scene.createObject("Splash");
        // Added before SplashScreen, whose awake starts loading "Main".
        splash->addComponent<IsQuitingApp>();
        splash->addComponent<SplashScreen>();
    });
    // The restart's way back to "Main" (MenuManager::LoadMainScene).
    engine::SceneManager::registerScene("LoadMain", [](engine::Scene& scene) {
        scene.createObject("LoadMain")->addComponent<LoadMain>();
    });
    // The builder outlives this call and runs again whenever a restart loads "Main", so it owns
    // addToMain instead of referring to the parameter.
    engine::SceneManager::registerScene(
        "Main", [addToMain = std::move(addToMain)](engine::Scene& scene) { buildMain(scene, addToMain); });
}

}  // namespace qm
