/*
 * Runs the network setup screen. The player picks a role, a name, a port and, on the client, the
 * server's address. OK validates the port, stores it and starts the role. From then on the form's
 * OnDraw calls Poll every draw. Poll waits for the connection, sends the login once, drops a
 * silent peer or a departed one and waits again, and retries the client with a growing delay.
 * After login, LoggedInStep reacts to the peer's login, the server's level scan or a received
 * level. LoginTargets, MenuNetwork.LevelReceived and the scan's targets point into this object, so
 * they are cleared before it goes.
 */
#include "game/network/NetworkMenu.h"

#include "game/core/EngineSettings.h"
#include "game/menus/GameScreens.h"
#include "game/menus/MenuNetwork.h"
#include "game/menus/WorldChoiceMenu.h"
#include "game/network/HandleMsg.h"
#include "game/network/Reseau.h"
#include "game/network/SendMsg.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "platform/Net.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"

#include <algorithm>
#include <charconv>

namespace {

// The single network screen, built by CreateNetworkMenu and freed by FreeNetworkMenu.
std::unique_ptr<TNetMenu> networkMenu;

// The screen's texts are written as UTF-8 here and shown in Windows-1252.
std::string Text(const char* utf8) {
    return platform::Utf8ToWindows1252(utf8);
}

const char* const kServerHint = "Cliquez sur OK pour commencer à attendre la connexion du client.";
const char* const kClientHint =
    "Lancez l'attente du client sur la machine serveur, puis cliquez sur OK\rpour vous connecter.";

// A peer that has not logged in by then is dropped, and the server listens again.
constexpr std::int64_t kLoginTimeoutMs = 10000;
// The longest wait between two connection attempts of the client.
constexpr int kMaxRetryDelay = 5;
// The port row: under the name on the server, under the server's address on the client.
constexpr int kServerPortY = 310;
constexpr int kClientPortY = 355;
// What an empty address box stands for.
const char* const kThisMachine = "127.0.0.1";

const char* const kBadPort = "Port invalide : entrez un nombre de 1 à 65535.";

// A port typed or stored as text: 1 to 65535 in decimal digits, or 0 for anything else.
int ParsePort(const std::string& text) {
    // from_chars for int would accept a leading minus, so it is rejected by hand. "8080" gives
    // 8080. "", "-5", "80x" and "70000" all give 0: empty, negative, trailing characters, out of
    // range.
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    const bool valid = !text.empty() && text.front() != '-' && ec == std::errc() &&
                       end == text.data() + text.size();
    return valid && port > 0 && port < 65536 ? port : 0;
}

// The port of both roles: 42123, unless Engine.ini names another ([Network] Port=N).
int SettingPort() {
    // kNetworkPort is used when the setting is missing or is not a valid port.
    const int port = ParsePort(ReadEngineSetting("Network", "Port"));
    return port != 0 ? port : kNetworkPort;
}

// The button shows normal (also when highlighted) and pressed while held down.
void SetPictures(TWobButton& button, const char* normal, const char* pressed) {
    button.NormalPicture = std::make_unique<TAdvSurface>(MenuPicturePath(normal));
    button.HighlightPicture = std::make_unique<TAdvSurface>(MenuPicturePath(normal));
    button.PressedPicture = std::make_unique<TAdvSurface>(MenuPicturePath(pressed));
    button.PictureMode = true;
}

// A role button, 150 x 25 on the row y 220; its pictures come from SetPictures.
TWobButton* AddCheckButton(TWobForm& form, const std::string& name, int x) {
    TWobButton* button = AddButton(form, name);
    button->X = x;
    button->Y = 220;
    button->Width = 150;
    button->Height = 25;
    return button;
}

// An edit box at x 350, 200 x 30. The caret is not owned by the box: every box shares the one
// surface that TNetMenu holds.
TEditText* AddBox(TWobForm& form, const std::string& name, int y, TAdvSurface* caret) {
    TEditText* box = AddEditText(form, name);
    box->X = 350;
    box->Y = y;
    box->Width = 200;
    box->Height = 30;
    box->PictureMode = true;
    box->BoxPicture = std::make_unique<TAdvSurface>(MenuPicturePath("StdEdit.bmp"));
    box->HighlightBoxPicture = std::make_unique<TAdvSurface>(MenuPicturePath("SStdEdit.bmp"));
    box->CaretPicture = caret;
    box->CaretWidth = 1;
    box->CaretHeight = 25;
    return box;
}

} // namespace

TNetMenu::TNetMenu(const TMenuStyle& style, TWorldMenu& worldMenu)
    : Form(NewForm(style)), WorldMenu(&worldMenu),
      caret(std::make_unique<TAdvSurface>(MenuPicturePath("Cursor1.bmp"))) {
    // Both role buttons share one handler, and OK and Prev share another. Each handler branches on
    // the clicked button's name.
    const auto choose = [this](TWobButton& button) { ChooseMode(button.Name); };
    ServerButton = AddCheckButton(*Form, "chkServer", 225);
    // These pictures and the box positions are only a starting state. Show calls ChooseMode, which
    // sets them again for the current role.
    SetPictures(*ServerButton, "chkServerSel.bmp", "chkServer.bmp");
    ServerButton->OnClick = choose;
    ClientButton = AddCheckButton(*Form, "chkClient", 425);
    SetPictures(*ClientButton, "chkClient.bmp", "chkClientSel.bmp");
    ClientButton->OnClick = choose;
    AddMenuImage(*Form, "Titre", "ServerParams.bmp", 78, 60, 644, 122);
    const auto confirm = [this](TWobButton& button) { Confirm(button.Name); };
    AddPictureButton(*Form, "Ok", 675, 500, 75, 50)->OnClick = confirm;
    AddPictureButton(*Form, "Prev", 50, 500, 260, 50)->OnClick = confirm;
    ServerBox = AddBox(*Form, "Serveur", 310, caret.get());
    ServerBox->Visible = false;
    LoginBox = AddBox(*Form, "Login", 260, caret.get());
    IpLabel = AddLabelAt(*Form, "Ip", "IP du Serveur:", 150, 312, 195, 30);
    IpLabel->Visible = false;
    AddLabelAt(*Form, "Login", "Nom du joueur:", 140, 262, 205, 30);
    // The port row starts at the client's place, and ChooseMode moves it under the name in server
    // mode.
    PortBox = AddBox(*Form, "Port", kClientPortY, caret.get());
    PortLabel = AddLabelAt(*Form, "PortLabel", "Port :", 150, kClientPortY + 2, 195, 30);
    Instructions = AddLabelAt(*Form, "Instructions", Text(kServerHint), 100, 400, 600, 100);
    AddressLabel = AddLabelAt(*Form, "Adresses", "", 100, 350, 600, 44);
    AddressLabel->Font = GameEnv->MainTextFont;
}

void TNetMenu::ShowAddresses(int port) {
    std::vector<std::string> addresses = platform::LocalIPv4Addresses();
    // With no local address found, the loopback address is shown, so the list is never empty.
    if (addresses.empty()) {
        addresses.emplace_back(kThisMachine);
    }
    const std::string portText = std::to_string(port);
    const std::string advice =
        Text("Par Internet : ouvrez le port TCP ") + portText + Text(" sur votre routeur.");
    const auto compose = [&](const std::string& list) {
        return Text("Ce serveur : ") + list + ", port " + portText + ".\r" + advice;
    };
    // As many addresses as the label holds, the first always.
    std::string list = addresses.front();
    // The list grows one address at a time and stops before the first one whose full text would
    // measure taller than the label. For example, if adding the third address makes the text
    // exceed the label's 44-pixel height, only two are shown. The first address stays even if it
    // alone overflows.
    for (std::size_t i = 1; i < addresses.size(); ++i) {
        const std::string longer = list + ", " + addresses[i];
        if (MeasureText(AddressLabel->Font, AddressLabel->Width, compose(longer)).Height >
            AddressLabel->Height) {
            break;
        }
        list = longer;
    }
    AddressLabel->Text = compose(list);
}

void TNetMenu::Show() {
    // Any connection from before is shut down. OnDraw is dropped so that Poll does not run until
    // OK is clicked. The port box is reloaded from the setting, discarding text typed but never
    // confirmed.
    ClientServer->Shutdown();
    Reconnecting = false;
    LoggedIn = false;
    Form->OnDraw = nullptr;
    PortBox->Text = std::to_string(SettingPort());
    // Keeps the role chosen last time the screen was open, or the server by default.
    ChooseMode(ServerMode ? "chkServer" : "chkClient");
    ShowForm(*Form);
}

void TNetMenu::ChooseMode(const std::string& name) {
    ServerMode = name == "chkServer";
    // The chosen role's button shows its "Sel" picture normally and the plain one while pressed.
    // The other button shows the reverse.
    SetPictures(*ServerButton, ServerMode ? "chkServerSel.bmp" : "chkServer.bmp",
                ServerMode ? "chkServer.bmp" : "chkServerSel.bmp");
    SetPictures(*ClientButton, ServerMode ? "chkClient.bmp" : "chkClientSel.bmp",
                ServerMode ? "chkClientSel.bmp" : "chkClient.bmp");
    ServerBox->Visible = !ServerMode;
    IpLabel->Visible = !ServerMode;
    Instructions->Text = Text(ServerMode ? kServerHint : kClientHint);
    AddressLabel->Visible = ServerMode;
    PortBox->Y = ServerMode ? kServerPortY : kClientPortY;
    PortLabel->Y = PortBox->Y + 2;
    const int port = ParsePort(PortBox->Text);
    // The addresses quote the typed port when it is valid, otherwise the stored one.
    ShowAddresses(port != 0 ? port : SettingPort());
}

void TNetMenu::Confirm(const std::string& name) {
    if (name == "Prev") {
        ClientServer->Shutdown();
        Reconnecting = false;
        HideForm(*Form);
        if (OnExit) {
            OnExit(true);
        }
        return;
    }
    const TNetState state = ClientServer->State();
    // OK during a connection in the current role does nothing, so an established link is not
    // restarted.
    if ((ServerMode && state == nsServerConnected) || (!ServerMode && state == nsClientConnected)) {
        return;
    }
    const int port = ParsePort(PortBox->Text);
    if (port == 0) {
        Instructions->Text = Text(kBadPort);
        return;
    }
    // The port is written to Engine.ini only when it differs from the stored one.
    if (port != SettingPort()) {
        WriteEngineSetting("Network", "Port", std::to_string(port));
    }
    ClientServer->Port = port;
    ShowAddresses(port);
    StartRole();
}

void TNetMenu::StartRole() {
    // Only the client retries. Its first retry waits one second after this attempt.
    if (!ServerMode) {
        Reconnecting = true;
        RetryDelay = 1;
        LastAttempt = Now();
    }
    // Poll now runs on every draw of the form until the screen is hidden or OnDraw is replaced.
    Form->OnDraw = [this](TWobForm&) { Poll(); };
    // A new connection logs in afresh.
    LoggedIn = false;
    LevelReceived = false;
    LoginReceived = false;
    PeerName.clear();
    PeerLoggedIn = false;
    // The message handler writes the peer's name and the login flag into this object from now on.
    // NetGameStart and FreeNetworkMenu clear these targets.
    LoginTargets = {&PeerName, &LoginReceived};
    ClientServer->OnNetError = [this](const std::string& text, int code) {
        Instructions->Text = "Erreur " + std::to_string(code) + " : " + text;
    };
    if (ServerMode) {
        // The server drops any current connection before listening again. This also runs when Poll
        // restarts the role after a departure or a login timeout.
        ClientServer->CloseConnection();
        ClientServer->StartServer();
    } else {
        // An empty address box is replaced by the loopback address, and the box shows it.
        if (ServerBox->Text.empty()) {
            ServerBox->Text = kThisMachine;
        }
        ClientServer->Host = ServerBox->Text;
        ClientServer->StartClient();
    }
}

void TNetMenu::Poll() {
    const TNetState state = ClientServer->State();
    // Once logged in, a server whose state falls back to idle has lost its peer before the game
    // started.
    if (ServerMode && LoggedIn && state == nsServerIdle) {
        // The peer left before the game started: wait for another one.
        StartRole();
        return;
    }
    if (LoggedIn) {
        // Only the server times out a peer that never logged in. The 10 seconds count from
        // ConnectedAt, set when the connection came up.
        if (ServerMode && !PeerLoggedIn &&
            MillisecondsBetween(ConnectedAt, Now()) >= kLoginTimeoutMs) {
            StartRole();
            return;
        }
        LoggedInStep();
        return;
    }
    // Before login, the first connected state sends this side's login once. LoggedIn then keeps
    // Poll out of this switch.
    switch (state) {
    case nsServerConnected:
        ConnectedAt = Now();
        Instructions->Text = Text("Connecté");
        NetCommands->SendLogin(true, LoginBox->Text);
        NetCommands->Flush();
        LoggedIn = true;
        break;
    case nsClientConnected:
        // Only the client waits for a level, signalled through MenuNetwork.LevelReceived.
        // LoggedInStep clears the pointer again once the level has come.
        MenuNetwork.LevelReceived = &LevelReceived;
        LevelReceived = false;
        Instructions->Text = Text("Connecté");
        NetCommands->SendLogin(false, LoginBox->Text);
        NetCommands->Flush();
        LoggedIn = true;
        break;
    case nsClientConnecting:
        Instructions->Text = "En cours de connexion";
        // The retry delay doubles after each attempt up to kMaxRetryDelay, giving waits of 1, 2,
        // 4, 5, 5… seconds between attempts.
        if (Reconnecting && MillisecondsBetween(LastAttempt, Now()) >= RetryDelay * 1000LL) {
            LastAttempt = Now();
            RetryDelay = std::min(RetryDelay * 2, kMaxRetryDelay);
            ClientServer->StartClient();
        }
        break;
    case nsServerListening:
        Instructions->Text = "En attente de connexion du client";
        break;
    default:
        break;
    }
}

void TNetMenu::LoggedInStep() {
    // Messages are applied first so that the flags below reflect everything received this pass.
    ProcessMessages();
    if (LoginReceived) {
        LoginReceived = false;
        PeerLoggedIn = true;
        if (!ServerMode) {
            Instructions->Text =
                Text("Connecté à ") + PeerName + ".\r" + Text("En attente du démarrage du jeu");
            return;
        }
        // On the server, the peer's login hands over to the world menu. Its exit now starts the
        // network game.
        WorldMenu->OnExit = [this](bool back) { NetGameStart(back); };
        WorldMenu->NetworkMode = true;
        Instructions->Text = Text("Connecté à ") + PeerName + ".\r" +
                             Text("Récupération des informations sur les cartes");
        std::vector<TWorld*> worlds;
        // Single-player worlds are hidden in the list, but every world is still scanned. List
        // items and Worlds share indices here.
        for (std::size_t i = 0; i < WorldMenu->Worlds.size(); ++i) {
            WorldMenu->List->Items[i]->Visible = WorldMenu->Worlds[i].MultiPlayer;
            worlds.push_back(WorldMenu->Worlds[i].World.get());
        }
        Scan.Start(std::move(worlds));
    } else if (LevelReceived) {
        LevelReceived = false;
        MenuNetwork.LevelReceived = nullptr;
        NetGameStart(false);
    } else if (Scan.Scanning() && !Scan.Poll()) {
        WorldMenu->Show();
    }
}

void TNetMenu::NetGameStart(bool back) {
    // Going back from the world menu leaves this screen and its connection as they are.
    if (back) {
        return;
    }
    TPlayfield& field = *Playfield;
    if (field.LocalPlayer != nullptr) {
        // The local player takes the typed name and the other player takes the name received at
        // login, whichever of Player1 and Player2 is local.
        field.LocalPlayer->Name = LoginBox->Text;
        TPlayer* other =
            field.LocalPlayer == field.Player1.get() ? field.Player2.get() : field.Player1.get();
        if (other != nullptr) {
            other->Name = PeerName;
        }
    }
    // Later login messages no longer write into this screen.
    LoginTargets = {};
    HideForm(*Form);
    if (OnExit) {
        OnExit(false);
    }
}

void CreateNetworkMenu() {
    TMainMenu& main = *Screens->MainMenu;
    networkMenu = std::make_unique<TNetMenu>(main.Style, *main.GameType->WorldMenu);
    // "Mode Réseau" reaches the screen through this hook. It stores the exit callback before
    // showing the screen.
    MenuNetwork.ShowNetworkMenu = [](std::function<void(bool back)> onExit) {
        networkMenu->OnExit = std::move(onExit);
        networkMenu->Show();
    };
}

void FreeNetworkMenu() {
    // Every pointer into the screen is cleared before the screen is freed, so no later message
    // writes into freed memory.
    MenuNetwork.ShowNetworkMenu = nullptr;
    MenuNetwork.LevelReceived = nullptr;
    LoginTargets = {};
    if (ClientServer) {
        ClientServer->OnNetError = nullptr;
    }
    networkMenu.reset();
}

// Null before CreateNetworkMenu and after FreeNetworkMenu.
TNetMenu* NetworkMenu() {
    return networkMenu.get();
}
