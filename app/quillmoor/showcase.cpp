/*
 * Builds one canvas of controls and wires each listener to a label beside it, so that what an
 * input did can be read as text in the tree dump. build() makes the controls from the top down,
 * then hands the canvas to the helpers for the progress bar and the list. Dressing the buttons
 * comes last, since it searches the canvas and reaches only the buttons that exist by then. What
 * must outlive build(), the click counter and the slot for the click sound, is shared by the
 * closures. Sprite and sound come through load callbacks, so the controls work before they arrive
 * and without a catalogue.
 */
#include "showcase.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/assets/asset_catalog.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"

namespace qm::showcase {
namespace {

using namespace engine;

// Layout of the screen, in reference pixels from the centre of a 1920 x 1080 canvas.
constexpr float kColumn = -400.f;
constexpr Vector2 kControlSize{300.f, 50.f};
// Twenty rows of 50 with 19 gaps of 4 and 4 of padding at both ends make 1084 of content, more
// than the list's 500, so there is something to scroll.
constexpr float kRowHeight = 50.f;
constexpr int kRows = 20;

// Counts the hits the badge's animator plays: the "Hit" state's end event lands here.
class HitBadge : public Component, public anim::MessageReceiver {
  public:
    explicit HitBadge(Text& label) : label_(&label) {}
    bool receiveMessage(std::string_view name, const anim::MessageArg&) override {
        // Other messages are left alone and reported as not taken.
        if (name != "onHitDone")
            return false;
        // Counted up before it is written, so the first finished hit shows "Hits: 1".
        label_->setText("Hits: " + std::to_string(++hits_));
        return true;
    }

  private:
    // The component sits on the label's own object, so the pointer needs no check of its own.
    Text* label_;
    int hits_ = 0;
};

std::shared_ptr<const anim::AnimatorController> badgeController() {
    // The event stands at 0.5, the very end of "Hit", so the count rises when the hit is over and
    // not when the click lands. The transition with an exit time then leads back to the looping
    // "Idle".
    auto c = std::make_shared<anim::AnimatorController>();
    c->layers.push_back({.states = {{.name = "Idle", .length = 1.0, .loop = true},
                                    {.name = "Hit",
                                     .length = 0.5,
                                     .events = {{.time = 0.5, .function = "onHitDone"}}}},
                         .transitions = {{.from = "Hit", .to = "Idle", .hasExitTime = true}}});
    return c;
}

// A progress bar filled back and forth by a looping tween, with its percentage.
void buildProgress(GameObject& canvas) {
    Image* bar = UiFactory::image("Progress", &canvas, {0.2f, 0.6f, 0.9f, 1.f});
    UiFactory::place(bar->gameObject(), {kColumn, -250.f}, {300.f, 20.f});
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    // Empty, as the tween's first value and the label's first text are.
    bar->setFillAmount(0.f);
    Text* label = UiFactory::text("ProgressLabel", &canvas, "Progress: 0", 24, {300.f, 30.f});
    UiFactory::place(label->gameObject(), {kColumn, -215.f}, {300.f, 30.f});
    anim::TweenRequest r;
    r.name = "progress";
    r.time = 2.0;
    r.easeType = anim::EaseType::linear;
    r.loopType = anim::LoopType::pingPong;
    // The tween runs from float to float, which is why the value can be read as a float here. The
    // percentage is rounded, not cut: 0.496 shows as 50.
    r.updateCallback = [bar, label](const anim::Tweenable& v) {
        const float f = std::get<float>(v);
        bar->setFillAmount(f);
        label->setText("Progress: " + std::to_string(static_cast<int>(std::lround(f * 100.f))));
    };
    // The tween is tied to the bar's object; the label it also writes to is a sibling under the
    // same canvas.
    anim::Tweens::valueTo(bar->gameObject(), 0.f, 1.f, r);
}

// Heights come from the rows up: each row states its preferred height, the column adds them with
// spacing and padding, and the fitter sizes the content to that sum. Without the fitter the
// content would not follow the number of rows.
void buildList(GameObject& canvas) {
    ScrollRect* list = UiFactory::scrollView("List", &canvas, {400.f, 500.f});
    UiFactory::place(list->gameObject(), {400.f, 0.f}, {400.f, 500.f});
    GameObject& content = *list->content;
    auto* column = content.addComponent<VerticalLayoutGroup>();
    column->spacing = 4.f;
    column->padding = {.left = 4.f, .right = 4.f, .top = 4.f, .bottom = 4.f};
    // Rows keep their own height instead of sharing out what is spare.
    column->childForceExpandHeight = false;
    content.addComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 1; i <= kRows; ++i) {
        const std::string name = "Row " + std::to_string(i);
        Button* row = UiFactory::button(name, &content, name);
        row->gameObject().addComponent<LayoutElement>()->preferredHeightValue = kRowHeight;
        row->gameObject().getComponentInChildren<Text>()->setFontSize(24);
    }
}

// The catalogue's button sprite on every button of the screen, once it has loaded. The load is
// held for the life of the process, as the menus hold theirs.
void dressButtons(AssetCatalog& catalog, GameObject& canvas) {
    // The images are held as references that can be tested, because the load may finish after some
    // of them are gone.
    std::vector<Ref<Image>> images;
    for (Button* b : canvas.getComponentsInChildren<Button>(true))
        if (auto* image = b->gameObject().getComponent<Image>())
            images.emplace_back(image);
    catalog.loadAsset(kButtonSprite, AssetKind::Sprite, [images](AssetHandle h) {
        // A load that brings no sprite leaves the buttons looking as they were built.
        auto sprite = h.result<SpriteAsset>();
        if (!sprite)
            return;
        for (const auto& image : images)
            if (image) {
                image->setSprite(sprite->sprite());
                // Sliced, so the sprite's borders keep their size on the wide counter and the
                // list's rows alike.
                image->setType(Image::Type::Sliced);
            }
    });
}

}  // namespace

// With a null catalogue the screen is complete but its buttons keep their default look and clicks
// are silent.
GameObject* build(AssetCatalog* catalog) {
    GameObject* canvas = UiFactory::canvas("Canvas");

    Text* title =
        UiFactory::text("Title", canvas, "<b>Quillmoor</b> engine showcase", 40, {900.f, 60.f});
    UiFactory::place(title->gameObject(), {0.f, 450.f}, {900.f, 60.f});
    title->setAlignment(TextAnchor::MiddleCenter);

    Button* count = UiFactory::button("Count", canvas, "Clicks: 0");
    UiFactory::place(count->gameObject(), {kColumn, 300.f}, kControlSize);
    Text* countLabel = count->gameObject().getComponentInChildren<Text>();
    countLabel->setFontSize(28);
    // Shared with the listener, which goes on counting after build() has returned.
    auto clicks = std::make_shared<int>(0);
    auto* speaker = count->gameObject().addComponent<AudioSource>();
    speaker->setPlayOnAwake(false);
    // An empty slot that the load fills and the listener reads. A click before the clip has
    // arrived still counts, only without a sound.
    auto click = std::make_shared<AudioClipPtr>();
    if (catalog)
        catalog->loadAsset(kClickSound, AssetKind::AudioClip, [click](AssetHandle h) {
            if (auto clip = h.result<AudioClipAsset>())
                *click = clip->clip();
        });
    count->onClick.addListener([clicks, countLabel, speaker = Ref<AudioSource>(speaker), click] {
        countLabel->setText("Clicks: " + std::to_string(++*clicks));
        if (speaker && *click)
            speaker->playOneShot(*click);
    });

    // Each click plays the badge's "Hit" and bursts sparkles next to it.
    Text* badge = UiFactory::text("Badge", canvas, "Hits: 0", 24, {200.f, 30.f});
    UiFactory::place(badge->gameObject(), {kColumn + 260.f, 300.f}, {200.f, 30.f});
    // The animator and the counter of hits share the label's object, which is where the end event
    // of "Hit" is received.
    auto* animator = badge->gameObject().addComponent<anim::Animator>(badgeController());
    badge->gameObject().addComponent<HitBadge>(*badge);
    GameObject* sparkles = UiFactory::object("Sparkles", canvas, {10.f, 10.f});
    UiFactory::place(*sparkles, {kColumn + 260.f, 340.f}, {10.f, 10.f});
    auto* particles = sparkles->addComponent<anim::ParticleSystem>();
    // With looping, play on awake and the emission rate all off, the only particles are those a
    // click emits, so the count in the dump is exact: 10 after one click.
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    particles->main.startLifetime = 0.5f;
    particles->main.startSpeed = 200.f;
    particles->emission.rateOverTime = 0.f;
    sparkles->addComponent<anim::ParticleRenderer>()->sortingLayerName = "Particles Over Views";
    // A second listener on the same button; the count and the sound stay with the first.
    count->onClick.addListener([animator, particles] {
        animator->play("Base Layer.Hit", -1, 0.0);
        particles->emit(10);
    });

    Toggle* sound = UiFactory::toggle("Sound", canvas, "Sound");
    UiFactory::place(sound->gameObject(), {kColumn, 200.f}, {300.f, 30.f});
    sound->gameObject().find("Label")->getComponent<Text>()->setFontSize(22);
    sound->setIsOnWithoutNotify(true);

    Slider* volume = UiFactory::slider("Volume", canvas, 0.f, 100.f);
    UiFactory::place(volume->gameObject(), {kColumn, 100.f}, {300.f, 30.f});
    volume->wholeNumbers = true;
    // The label's "Volume: 50" is written by hand below, since this call tells no listener.
    volume->setValueWithoutNotify(50.f);
    Text* volumeLabel = UiFactory::text("VolumeLabel", canvas, "Volume: 50", 24, {300.f, 30.f});
    UiFactory::place(volumeLabel->gameObject(), {kColumn, 140.f}, {300.f, 30.f});
    volume->onValueChanged.addListener([volumeLabel](float v) {
        // The slider holds whole numbers, so the cast loses nothing.
        volumeLabel->setText("Volume: " + std::to_string(static_cast<int>(v)));
    });

    InputField* name = UiFactory::inputField("Name", canvas, "Your name");
    UiFactory::place(name->gameObject(), {kColumn, 0.f}, kControlSize);
    name->characterLimit = 20;
    Text* greeting = UiFactory::text("Greeting", canvas, "", 24, {300.f, 30.f});
    UiFactory::place(greeting->gameObject(), {kColumn, -50.f}, {300.f, 30.f});
    // Typing alone changes nothing here; the greeting is written on submit.
    name->onSubmit.addListener(
        [greeting](const std::string& text) { greeting->setText("Hello, " + text); });

    Dropdown* quality = UiFactory::dropdown("Quality", canvas, {"Low", "Medium", "High"});
    UiFactory::place(quality->gameObject(), {kColumn, -150.f}, kControlSize);

    buildProgress(*canvas);
    buildList(*canvas);
    // The dump shows how many sparkles live.
    TreeDump::addField("particles", [](const GameObject& g, std::string& line) {
        // Objects without a particle system add nothing to their line.
        if (const auto* p = g.getComponent<anim::ParticleSystem>())
            line += " particles=" + std::to_string(p->particleCount());
    });
    if (catalog)
        dressButtons(*catalog, *canvas);
    return canvas;
}

}  // namespace qm::showcase
