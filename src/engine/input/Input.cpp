/*
 * Gathers input events in one queue and turns them into state that holds for a frame. The Queue
 * functions only append; BeginFrame, run by a hook in the input phase, clears what lasts a single
 * frame, ages the touches and then applies the queue in order of arrival. The getters read the
 * result from one shared state, reached through S(). Finger 0 also drives the mouse values, so a
 * touch and a left button read alike.
 */
#include "engine/input/Input.h"

#include "engine/loop/Application.h"

#include <algorithm>

namespace engine {

namespace {
enum class EventKind { Down, Move, Up, Key, Text, Scroll };
struct Event {
    EventKind kind;
    Vector2 position;
    int fingerId = 0;
    Key key = Key::Escape;
    std::string text = {};
    float notches = 0;
};

struct InputState {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    std::vector<Key> keysDown;
    std::string typed;
    Vector2 mouse;
    Vector2 scrollAt;
    float scrolled = 0;
    bool down = false, held = false, up = false;
    bool hooked = false;
};

// The first access installs the hook, and the flag keeps later ones from adding it again.
InputState& S() {
    static InputState s;
    if (!s.hooked) {
        s.hooked = true;
        Application::AddHook(FramePhase::Input, [] { Input::BeginFrame(); });
    }
    return s;
}

// The pointer leads into the vector, so it must not be kept past a change to the list of touches.
Touch* FindTouch(int fingerId) {
    for (auto& t : S().touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}
} // namespace

bool Input::GetMouseButtonDown(int button) {
    // Button 0 is the only one there is; other numbers read as not pressed.
    return button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range gives a default Touch, whose phase is Began, so check touchCount first.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::GetKeyDown(Key key) {
    auto& k = S().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

const std::string& Input::inputString() {
    return S().typed;
}

float Input::mouseScrollDelta() {
    return S().scrolled;
}
Vector2 Input::scrollPosition() {
    return S().scrollAt;
}

void Input::QueuePointerDown(Vector2 p, int fingerId) {
    S().queue.push_back({EventKind::Down, p, fingerId});
}
void Input::QueuePointerMove(Vector2 p, int fingerId) {
    S().queue.push_back({EventKind::Move, p, fingerId});
}
void Input::QueuePointerUp(Vector2 p, int fingerId) {
    S().queue.push_back({EventKind::Up, p, fingerId});
}
void Input::QueueKeyDown(Key key) {
    S().queue.push_back({EventKind::Key, {}, 0, key});
}

void Input::QueueText(std::string_view utf8) {
    // Key::Escape merely fills the field here; the kind decides which fields BeginFrame reads.
    S().queue.push_back({EventKind::Text, {}, 0, Key::Escape, std::string(utf8)});
}

void Input::QueueScroll(Vector2 p, float notches) {
    S().queue.push_back({EventKind::Scroll, p, 0, Key::Escape, {}, notches});
}

void Input::BeginFrame() {
    auto& s = S();
    // The held flag and the mouse and scroll positions are not cleared, as they carry over between
    // frames.
    s.down = s.up = false;
    s.keysDown.clear();
    s.typed.clear();
    s.scrolled = 0;
    // Ended touches leave; the others stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A press and release queued together leave both down and up true and held false, so a quick
    // tap is not lost.
    for (const Event& e : s.queue) {
        switch (e.kind) {
        case EventKind::Down:
            s.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            if (e.fingerId == 0) {
                s.down = s.held = true;
                s.mouse = e.position;
            }
            break;
        case EventKind::Move:
            if (Touch* t = FindTouch(e.fingerId)) {
                // Summed before the position is overwritten, so several moves in a frame give the
                // whole way: x from 10 to 14 to 20 gives 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that began this frame stays Began, or readers would miss its start.
                if (t->phase != TouchPhase::Began)
                    t->phase = TouchPhase::Moved;
            }
            if (e.fingerId == 0)
                s.mouse = e.position;
            break;
        case EventKind::Up:
            if (Touch* t = FindTouch(e.fingerId)) {
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            if (e.fingerId == 0) {
                s.up = true;
                s.held = false;
                s.mouse = e.position;
            }
            break;
        case EventKind::Key:
            s.keysDown.push_back(e.key);
            break;
        case EventKind::Text:
            s.typed += e.text;
            break;
        case EventKind::Scroll:
            // Notches add up, while the position is that of the latest scroll event.
            s.scrolled += e.notches;
            s.scrollAt = e.position;
            break;
        }
    }
    s.queue.clear();
}

// Takes effect at once and drops queued events too, but keeps the mouse and scroll positions and
// the hook.
void Input::Reset() {
    auto& s = S();
    s.queue.clear();
    s.touches.clear();
    s.keysDown.clear();
    s.typed.clear();
    s.scrolled = 0;
    s.down = s.held = s.up = false;
}

} // namespace engine
