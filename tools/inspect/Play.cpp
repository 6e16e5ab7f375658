#include "tools/inspect/Play.h"

#include "game/base/GameConstants.h"
#include "game/core/AppLoop.h"
#include "game/menus/MenusButtons.h"
#include "game/presentation/WobFonts.h"
#include "game/startup/Main.h"
#include "game/state/GlobalVar.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"
#include "tools/inspect/ScreenCommand.h"
#include "tools/inspect/Script.h"
#include "tools/inspect/StateJson.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <strings.h>
#include <vector>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

namespace fs = std::filesystem;

// A point of the picture on a frame, for --click and --move.
struct TPointerInput {
    int X = 0;
    int Y = 0;
    int Frame = 0;
};

// A key pressed on a frame and released before the next: its code and the character it types
// (0 when none).
struct TKeyInput {
    int Code = 0;
    char Typed = 0;
    int Frame = 0;
};

// An action's key pressed on a frame: down then, and up at the next frame unless the action is
// held.
struct TActionPress {
    int Action = 0;
    int Frame = 0;
};

struct TPlayPlan {
    int Frames = 1;
    int DtMs = kDefaultDtMs;
    std::string Ini;
    std::vector<TPointerInput> Clicks;
    std::vector<TPointerInput> Moves;
    std::vector<TKeyInput> Keys;
    std::vector<THold> Holds;
    std::vector<TActionPress> Presses;
    int OutEvery = 0;
    std::string OutDir;
};

struct TKeyName {
    const char* Name;
    int Code;
    char Typed;
};

// The keys --key names beside letters and digits: those of the README's table of actions and
// the keys the screens and the window react to.
constexpr TKeyName kKeyNames[] = {
    {"Right", vk::Right, 0},    {"Left", vk::Left, 0},    {"Up", vk::Up, 0},
    {"Down", vk::Down, 0},      {"Ctrl", vk::Control, 0}, {"Shift", vk::Shift, 0},
    {"Space", vk::Space, ' '},  {"Alt", vk::Alt, 0},      {"Escape", vk::Escape, 27},
    {"Return", vk::Return, 13}, {"Pause", vk::Pause, 0},  {"F11", vk::F11, 0},
};

// The text before the last '@' and the frame after it.
std::pair<std::string, int> SplitFrame(const std::string& text, const std::string& option,
                                       const std::string& form) {
    const size_t at = text.rfind('@');
    if (at == std::string::npos) {
        throw InspectError(option + " takes " + form + ": \"" + text + "\"");
    }
    return {text.substr(0, at), ParseCount(text.substr(at + 1), option + "'s frame", 1)};
}

// X,Y@F, a point of the 800 x 600 picture.
TPointerInput ParsePointer(const std::string& text, const std::string& option) {
    const auto [point, frame] = SplitFrame(text, option, "X,Y@F");
    const size_t comma = point.find(',');
    if (comma == std::string::npos) {
        throw InspectError(option + " takes X,Y@F: \"" + text + "\"");
    }
    TPointerInput input;
    input.X = ParseCount(point.substr(0, comma), option + "'s x", 0);
    input.Y = ParseCount(point.substr(comma + 1), option + "'s y", 0);
    input.Frame = frame;
    if (input.X >= kScreenWidth || input.Y >= kScreenHeight) {
        throw InspectError(option + ": " + point + " lies outside the 800 x 600 picture");
    }
    return input;
}

// NAME@F: a key of kKeyNames, a letter or a digit.
TKeyInput ParseKey(const std::string& text) {
    const auto [name, frame] = SplitFrame(text, "--key", "NAME@F");
    for (const TKeyName& key : kKeyNames) {
        if (strcasecmp(name.c_str(), key.Name) == 0) {
            return {key.Code, key.Typed, frame};
        }
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        const char c = name[0];
        const char typed = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return {std::toupper(static_cast<unsigned char>(c)), typed, frame};
    }
    std::string names;
    for (const TKeyName& key : kKeyNames) {
        names += std::string(key.Name) + ", ";
    }
    throw InspectError("--key: unknown key \"" + name + "\" (" + names + "a letter or a digit)");
}

TPlayPlan ParsePlayPlan(const TCommandLine& line) {
    TPlayPlan plan;
    if (const auto frames = line.Options.find("--frames"); frames != line.Options.end()) {
        plan.Frames = ParseCount(frames->second, "--frames", 1);
    }
    if (const auto dt = line.Options.find("--dt"); dt != line.Options.end()) {
        plan.DtMs = ParseCount(dt->second, "--dt", 0);
    }
    if (const auto ini = line.Options.find("--ini"); ini != line.Options.end()) {
        plan.Ini = ini->second;
    }
    for (const auto& [option, value] : line.OptionList) {
        if (option == "--click") {
            plan.Clicks.push_back(ParsePointer(value, option));
        } else if (option == "--move") {
            plan.Moves.push_back(ParsePointer(value, option));
        } else if (option == "--key") {
            plan.Keys.push_back(ParseKey(value));
        } else if (option == "--hold") {
            plan.Holds.push_back(ParseHold(value));
        } else if (option == "--press") {
            const auto [action, frame] = SplitFrame(value, option, "ACTION@F");
            plan.Presses.push_back({ParseAction(action, option), frame});
        }
    }
    const auto every = line.Options.find("--out-every");
    const auto dir = line.Options.find("--out-dir");
    if ((every == line.Options.end()) != (dir == line.Options.end())) {
        throw InspectError("--out-every K and --out-dir DIR go together");
    }
    if (every != line.Options.end()) {
        plan.OutEvery = ParseCount(every->second, "--out-every", 1);
        plan.OutDir = dir->second;
    }
    return plan;
}

std::string Utf8(const std::string& text) {
    return platform::Windows1252ToUtf8(text);
}

// The file's bytes, or nothing when it cannot be read.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

// A control as the run prints it: its kind and name, its caption or text (textKey, when it has
// one), its place in the picture and its states.
json Control(const char* kind, const std::string& name, const char* textKey,
             const std::string& text, int x, int y, int width, int height, bool visible,
             bool hover = false, bool pressed = false, bool focused = false) {
    json control = {{"kind", kind}, {"name", Utf8(name)}};
    if (textKey != nullptr) {
        control[textKey] = Utf8(text);
    }
    control.update({{"x", x},
                    {"y", y},
                    {"width", width},
                    {"height", height},
                    {"visible", visible},
                    {"hover", hover},
                    {"pressed", pressed},
                    {"focused", focused}});
    return control;
}

// Where text drawn at (x, y) within width lies, its lines as the font wraps them and the font.
json DrawnText(const TWobFont* font, int x, int y, int width, const std::string& text) {
    const TTextSize size = MeasureText(font, width, text);
    json lines = json::array();
    for (const std::string& line : WrapText(font, width, text)) {
        lines.push_back(Utf8(line));
    }
    return {{"x", x},
            {"y", y},
            {"width", size.Width},
            {"height", size.Height},
            {"lines", lines},
            {"font", font != nullptr ? font->Name : std::string()}};
}

json ButtonJson(const char* kind, const TWobButton& b, int left, int top) {
    json control = Control(kind, b.Name, "caption", b.Caption, left, top, b.Width, b.Height,
                           b.Visible, b.Hover, b.Pressed);
    if (!b.PictureMode && !b.Caption.empty()) {
        const TWobFont* font = b.Hover || b.Pressed ? b.HighlightFont : b.Font;
        const int width = std::min(left + b.Width, kScreenWidth) - left;
        const TTextSize size = MeasureText(font, width, b.Caption);
        control["drawn"] = b.Centered
                               ? DrawnText(font, left + (b.Width - size.Width) / 2,
                                           top + (b.Height - size.Height) / 2, width, b.Caption)
                               : DrawnText(font, left, top, width, b.Caption);
    }
    return control;
}

json FormJson(const TWobForm& form) {
    json controls = json::array();
    for (const auto& list : form.Lists) {
        json items = json::array();
        for (const auto& item : list->Items) {
            items.push_back(ButtonJson("item", *item, list->X + item->X, list->Y + item->Y));
        }
        json control = Control("list", list->Name, "caption", list->Caption, list->X, list->Y,
                               list->Width, list->Height, list->Visible);
        if (!list->Caption.empty()) {
            const TTextSize size = MeasureText(list->Font, list->Width, list->Caption);
            control["drawn"] = DrawnText(list->Font, list->X + (list->Width - size.Width) / 2,
                                         list->Y + 5, list->Width, list->Caption);
        }
        control["items"] = items;
        controls.push_back(control);
    }
    for (const auto& b : form.Buttons) {
        controls.push_back(ButtonJson("button", *b, b->Area.Left + b->X, b->Area.Top + b->Y));
    }
    for (const auto& image : form.Images) {
        controls.push_back(Control("image", image->Name, nullptr, {}, image->X, image->Y,
                                   image->Width, image->Height, image->Visible));
    }
    for (const auto& label : form.Labels) {
        json control = Control("label", label->Name, "text", label->Text, label->X, label->Y,
                               label->Width, label->Height, label->Visible);
        if (!label->Text.empty()) {
            control["drawn"] =
                DrawnText(label->Font, label->X, label->Y,
                          std::min(label->X + label->Width, kScreenWidth) - label->X, label->Text);
        }
        controls.push_back(control);
    }
    for (const auto& box : form.EditTexts) {
        controls.push_back(Control("edit", box->Name, "text", box->Text, box->X, box->Y, box->Width,
                                   box->Height, box->Visible, box->Hover, box->Pressed,
                                   box->Focused));
    }
    const std::string name = ScreenName(form);
    return {{"name", name.empty() ? Utf8(form.Title) : name}, {"controls", controls}};
}

// The level being played and its local player, or nulls between levels.
void AddLevel(json& line) {
    const TGameEnv& env = *GameEnv;
    const TPlayfield& field = *Playfield;
    const TPlayer* player = field.LocalPlayer;
    const bool playing =
        player != nullptr && (player == field.Player1.get() || player == field.Player2.get());
    const TWorld* world = env.CurrentWorld;
    const bool listed = playing && world != nullptr && env.LevelIndex >= 0 &&
                        env.LevelIndex < static_cast<int>(world->Levels.size());
    line["level"] = listed
                        ? json(Utf8(world->Levels[static_cast<size_t>(env.LevelIndex)]->FileName))
                        : json(nullptr);
    line["Player"] = playing ? PlayerState(*player) : json(nullptr);
}

// A folder of the system's temporary folder, removed with the object.
class TTempFolder {
  public:
    TTempFolder() {
        std::string pattern = (fs::temp_directory_path() / "wobble-play-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw InspectError("cannot make a temporary folder in " +
                               fs::temp_directory_path().string());
        }
        path_ = pattern + "/";
    }
    ~TTempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// The game started as the program starts it, without a window or sound, its Engine.ini and
// Debug.log in folder; shut down with the object. Message boxes are kept, not shown.
class TPlayGame {
  public:
    TPlayGame(const std::string& appDir, const std::string& folder) {
        platform::SetMessageBoxHandler(
            [this](const std::string& caption, const std::string& text, platform::MessageIcon) {
                boxes_.push_back(caption + ": " + text);
            });
        TStartOptions options;
        options.Headless = true;
        options.Sound = false;
        options.FilesFolder = folder;
        if (!StartGame(appDir, options)) {
            ShutdownGame();
            platform::SetMessageBoxHandler(nullptr);
            throw InspectError("the game did not start" +
                               (boxes_.empty() ? std::string() : ": " + boxes_.back()));
        }
    }
    ~TPlayGame() {
        ShutdownGame();
        platform::SetMessageBoxHandler(nullptr);
    }
    TPlayGame(const TPlayGame&) = delete;
    TPlayGame& operator=(const TPlayGame&) = delete;

    const std::vector<std::string>& Boxes() const { return boxes_; }

  private:
    std::vector<std::string> boxes_;
};

// Runs the frames of a plan. Each frame moves the clock by the plan's step, posts that frame's
// input as window events and gives the message loop one turn; its line is printed after it.
// While the game waits for input without returning to the loop (a key to bind), the frames go
// on in the wait.
class TPlayRun {
  public:
    TPlayRun(const TPlayPlan& plan, const TLineSink& print) : plan_(plan), print_(print) {}

    // True when the game ended by itself (its "Quitter", a fatal error) before the last frame.
    bool Run() {
        platform::SetEventWaiter([this] { WaitForInput(); });
        struct TWaiterReset {
            ~TWaiterReset() {
                platform::SetEventWaiter(nullptr);
                platform::InputEvent left;
                while (platform::PollEvent(left)) {
                }
            }
        } reset;
        while (frame_ < plan_.Frames && !Terminated()) {
            BeginFrame(frame_ + 1);
            RunLoopTurn();
            EndFrame();
        }
        return Terminated() && !cut_;
    }

  private:
    static void Post(platform::InputEvent::Kind kind, int key = 0, char typed = 0, int x = 0,
                     int y = 0) {
        platform::InputEvent event;
        event.kind = kind;
        event.key = key;
        event.character = typed;
        event.x = x;
        event.y = y;
        platform::PostEvent(event);
    }

    void BeginFrame(int frame) {
        using Kind = platform::InputEvent::Kind;
        frame_ = frame;
        platform::AdvanceClock(plan_.DtMs);
        for (const int key : pressed_) {
            Post(Kind::KeyUp, key);
        }
        pressed_.clear();
        for (int action = 0; action < kActionCount; ++action) {
            const auto a = static_cast<size_t>(action);
            const bool held = Held(plan_.Holds, action, frame);
            if (held && holding_[a] == 0 && GameEnv->Keys[a] != 0) {
                holding_[a] = GameEnv->Keys[a];
                Post(Kind::KeyDown, holding_[a]);
            } else if (!held && holding_[a] != 0) {
                Post(Kind::KeyUp, holding_[a]);
                holding_[a] = 0;
            }
        }
        for (const TActionPress& press : plan_.Presses) {
            const auto a = static_cast<size_t>(press.Action);
            if (press.Frame == frame && GameEnv->Keys[a] != 0) {
                Post(Kind::KeyDown, GameEnv->Keys[a]);
                if (holding_[a] == 0) {
                    pressed_.push_back(GameEnv->Keys[a]);
                }
            }
        }
        for (const TPointerInput& move : plan_.Moves) {
            if (move.Frame == frame) {
                Post(Kind::MouseMove, 0, 0, move.X, move.Y);
            }
        }
        for (const TPointerInput& click : plan_.Clicks) {
            if (click.Frame == frame) {
                Post(Kind::MouseDown, 0, 0, click.X, click.Y);
                Post(Kind::MouseUp, 0, 0, click.X, click.Y);
                Post(Kind::Click, 0, 0, click.X, click.Y);
            }
        }
        for (const TKeyInput& key : plan_.Keys) {
            if (key.Frame == frame) {
                Post(Kind::KeyDown, key.Code);
                if (key.Typed != 0) {
                    Post(Kind::KeyPress, 0, key.Typed);
                }
                pressed_.push_back(key.Code);
            }
        }
    }

    void EndFrame() {
        if (printed_ == frame_) {
            return;
        }
        printed_ = frame_;
        json screens = json::array();
        for (const TWobForm* form : ShownForms()) {
            screens.push_back(FormJson(*form));
        }
        json line = {{"frame", frame_}, {"screens", screens}};
        AddLevel(line);
        print_(line);
        if (plan_.OutEvery > 0 && frame_ % plan_.OutEvery == 0) {
            std::array<char, 32> name{};
            std::snprintf(name.data(), name.size(), "frame-%05d.bmp", frame_);
            const std::string path = (fs::path(plan_.OutDir) / name.data()).string();
            if (!platform::SaveBmp24(path, platform::BackBuffer())) {
                throw InspectError("cannot write " + path);
            }
        }
    }

    // The game waits for an event that no frame has posted yet: the frame ends and the next
    // posts its input, or, after the last frame, the program is asked to end.
    void WaitForInput() {
        EndFrame();
        if (frame_ >= plan_.Frames) {
            cut_ = true;
            Terminate();
        } else {
            BeginFrame(frame_ + 1);
        }
    }

    const TPlayPlan& plan_;
    const TLineSink& print_;
    int frame_ = 0;
    int printed_ = 0;
    bool cut_ = false;         // the run asked the game to end in a wait after its last frame
    std::vector<int> pressed_; // keys of --key and --press, released at the next frame
    std::array<int, kActionCount> holding_{}; // the key each held action went down with
};

} // namespace

void PlayCommand(const TCommandLine& line, const TLineSink& print) {
    const TPlayPlan plan = ParsePlayPlan(line);
    const TTempFolder folder;
    if (!plan.Ini.empty()) {
        std::error_code ec;
        fs::copy_file(plan.Ini, folder.Path() + "Engine.ini", ec);
        if (ec) {
            throw InspectError("cannot copy " + plan.Ini + ": " + ec.message());
        }
    }
    if (!plan.OutDir.empty()) {
        std::error_code ec;
        fs::create_directories(plan.OutDir, ec);
    }
    const TManualControls controls;
    bool ended = false;
    std::vector<std::string> boxes;
    {
        const TPlayGame game(line.Root, folder.Path());
        ended = TPlayRun(plan, print).Run();
        boxes = game.Boxes();
    }
    json boxLines = json::array();
    for (const std::string& box : boxes) {
        boxLines.push_back(box);
    }
    print({{"Ended", ended},
           {"MessageBoxes", boxLines},
           {"Engine.ini", Utf8(ReadFile(folder.Path() + "Engine.ini"))}});
}

} // namespace inspect
