#pragma once
// Drives screens from outside, as a player would: every action feeds the input and runs the
// frames that let the event system see it (a click is move, press, release: three frames).
// Targets are tree-dump paths (their screen rectangle's centre) or screen points. Serves
// tests and the main program's input scripts alike.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace qm::engine {

class Engine;
class GameObject;

class UiDriver {
  public:
    explicit UiDriver(Engine& engine, double dt = 1.0 / 60.0) : engine_(&engine), dt(dt) {}

    void step(int frames = 1);

    // The centre of the object's screen rectangle; none for a path not found or not drawn
    // under a canvas.
    std::optional<Vector2> centreOf(std::string_view path);

    void moveTo(Vector2 screen);
    void press(int button = 0);
    void release(int button = 0);
    void clickAt(Vector2 screen, int button = 0);
    // False, with a logged warning, for a path not found.
    bool click(std::string_view path);
    // Press at `from`, `steps` moves to `to` (a frame each), release.
    void drag(Vector2 from, Vector2 to, int steps = 4);
    void wheel(float notches);

    void touchDown(int finger, Vector2 screen);
    void touchMove(int finger, Vector2 screen);
    void touchUp(int finger);

    // Press, a frame, release, a frame.
    void key(KeyCode key);
    void type(std::string_view text);

    std::vector<GameObject*> hitsAt(Vector2 screen);
    // Clickable controls (click handlers, interactable when they are selectables) whose centre
    // a click would give to another control drawn above them, as "COVERED under COVER" by
    // tree-dump paths, in draw order. A control that fills the screen is a popup's backdrop:
    // covering the screen below it, or covered by its popup's panel, is its purpose. A control
    // inside another is part of it.
    std::vector<std::string> coveredControls();
    // Clickable controls (as above) that a player sees only in part because the screen's edge
    // cuts them, as "PATH at x,y wxh" in draw order. What a mask shows counts, so a row half
    // scrolled out of its list is no fault, and a control hidden by its mask or faded out by
    // its canvas groups is left out; a popup's screen-filling backdrop is left out too.
    std::vector<std::string> controlsOutsideScreen();
    std::string dump();

  private:
    Engine* engine_;

  public:
    double dt;
};

}  // namespace qm::engine
