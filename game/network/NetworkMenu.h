#pragma once

// The network setup screen: the role, the player's name and the server's address; then the
// connection, the logins, the server's level scan and the start of the game on both sides.

#include "game/base/GameClock.h"
#include "game/menus/MenusButtons.h"
#include "game/network/LevelScan.h"

#include <functional>
#include <memory>
#include <string>

class TWorldMenu;

class TNetMenu {
  public:
    TNetMenu(const TMenuStyle& style, TWorldMenu& worldMenu);

    // Closes any previous connection and shows the screen.
    void Show();
    // With false: names both players, hides the screen and reports the start of the game.
    void NetGameStart(bool back);

    bool LoggedIn = false;
    bool ServerMode = true;
    std::unique_ptr<TWobForm> Form;
    TWobButton* ServerButton = nullptr;
    TWobButton* ClientButton = nullptr;
    TEditText* ServerBox = nullptr;
    TEditText* LoginBox = nullptr;
    std::function<void(bool back)> OnExit;
    TWorldMenu* WorldMenu = nullptr;
    TWobLabel* IpLabel = nullptr;
    TWobLabel* Instructions = nullptr;
    // The port of both roles, kept in Engine.ini once a connection starts with it: under the
    // name on the server, under the server's address on the client.
    TEditText* PortBox = nullptr;
    TWobLabel* PortLabel = nullptr;
    // On the server, under the port: the machine's addresses, its port and how to reach it
    // from the internet.
    TWobLabel* AddressLabel = nullptr;
    bool LoginReceived = false;
    bool PeerLoggedIn = false; // the peer of this connection has logged in
    TDateTime ConnectedAt = 0;
    std::string PeerName;
    TLevelScan Scan;
    bool LevelReceived = false;
    int RetryDelay = 1;
    TDateTime LastAttempt = 0;
    bool Reconnecting = false;

  private:
    void ChooseMode(const std::string& name);
    void Confirm(const std::string& name);
    void StartRole();
    void ShowAddresses(int port);
    void Poll();
    void LoggedInStep();

    std::unique_ptr<TAdvSurface> caret;
};

// Builds the network screen on the game-type menu's world menu and installs it as the screen
// that "Mode Réseau" opens; FreeNetworkMenu takes it back.
void CreateNetworkMenu();
void FreeNetworkMenu();
TNetMenu* NetworkMenu();
