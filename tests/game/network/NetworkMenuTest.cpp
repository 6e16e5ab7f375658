/*
 * Tests the network menu screen over a real loopback socket. Each test builds the demo content,
 * the fonts and every screen through the fixture, then clicks buttons by name. Frame moves the
 * menu on by polling the shared ClientServer and running the form's draw handler. Tests that
 * depend on time switch to a manual clock and step it with AdvanceClock. TearDown frees the menu
 * and the screens and restores the real clock, so each test starts over. The checks cover role
 * switching, the address and port label, port validation and storage, client retry spacing, login
 * timeouts on the server, and the departure messages.
 */
#include "game/network/NetworkMenu.h"
#include "NetPair.h"
#include "game/core/AppLoop.h"
#include "game/core/EngineSettings.h"
#include "game/core/FrameCycle.h"
#include "game/menus/GameScreens.h"
#include "game/menus/MenuNetwork.h"
#include "game/menus/OtherAborted.h"
#include "game/network/HandleMsg.h"
#include "game/network/Reseau.h"
#include "game/network/conversions.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "platform/Clock.h"
#include "platform/Net.h"
#include "platform/Text.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The demo content and every screen, as start-up makes them, with the network screen on top.
class NetworkMenuTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* bin = std::getenv("WOBBLE_BIN_DIR");
        const std::filesystem::path data = std::string(bin != nullptr ? bin : ".") + "/data";
        // Without the built demo content the screens cannot be made, so the test is skipped rather
        // than failed.
        if (!std::filesystem::exists(data / "wrd" / "duels.wrd")) {
            GTEST_SKIP() << "the demo content is not built in " << data;
        }
        // The link puts the built data under the game's app directory, where start-up code looks
        // for it.
        std::filesystem::create_directory_symlink(data, game.AppDir() + "data");
        LoadFonts(GameEnv->Fonts);
        // Labels need these three fonts by name, and a name that is absent leaves the matching
        // pointer unset.
        for (const auto& font : GameEnv->Fonts) {
            if (font->Name == "MainText") {
                GameEnv->MainTextFont = font.get();
            } else if (font->Name == "AdLibBTRed") {
                GameEnv->RedFont = font.get();
            } else if (font->Name == "AdLibBTBlue") {
                GameEnv->BlueFont = font.get();
            }
        }
        CreateScreens([] { Terminate(); });
        CreateNetworkMenu();
        menu = NetworkMenu();
        menu->Show();
    }
    void TearDown() override {
        FreeNetworkMenu();
        FreeScreens();
        SetFrameScreens({});
        // This undoes any DriveClockManually call, so later tests see real time.
        platform::UseRealClock();
    }
    void Click(const std::string& name) {
        TWobButton* button = FindButton(*menu->Form, name);
        ASSERT_NE(button, nullptr) << name;
        // This calls the button's handler directly, without going through any input handling.
        button->OnClick(*button);
    }
    void Frame() {
        ClientServer->Poll();
        // The menu's per-frame work runs inside the draw handler, so every test drives the menu
        // through Frame.
        menu->Form->OnDraw(*menu->Form);
    }

    HeadlessGame game;
    TNetMenu* menu = nullptr;
};

TEST_F(NetworkMenuTest, TheClientRoleShowsTheAddressBoxAndTheServerRoleHidesIt) {
    Click("chkClient");
    EXPECT_FALSE(menu->ServerMode);
    EXPECT_TRUE(menu->ServerBox->Visible && menu->IpLabel->Visible);
    EXPECT_EQ(menu->Instructions->Text,
              "Lancez l'attente du client sur la machine serveur, puis cliquez sur OK\rpour vous "
              "connecter.");
    Click("chkServer");
    EXPECT_TRUE(menu->ServerMode);
    EXPECT_FALSE(menu->ServerBox->Visible || menu->IpLabel->Visible);
}

TEST_F(NetworkMenuTest, TheServerShowsItsAddressesAndPortWithinItsLabel) {
    const TWobLabel& label = *menu->AddressLabel;
    ASSERT_NE(label.Font, nullptr);
    EXPECT_TRUE(label.Visible);
    std::vector<std::string> addresses = platform::LocalIPv4Addresses();
    const std::string first = addresses.empty() ? "127.0.0.1" : addresses.front();
    EXPECT_EQ(label.Text.rfind("Ce serveur : " + first, 0), 0U) << label.Text;
    EXPECT_NE(label.Text.find(", port 42123.\rPar Internet : ouvrez le port TCP 42123 sur votre "
                              "routeur."),
              std::string::npos)
        << label.Text;
    EXPECT_EQ(label.Text.find("127.0.0.1"), addresses.empty() ? 13U : std::string::npos);
    for (const TWobLabel* shown : {&label, static_cast<const TWobLabel*>(menu->Instructions)}) {
        // Each text must fit its label's height at the label's width.
        EXPECT_LE(MeasureText(shown->Font, shown->Width, shown->Text).Height, shown->Height)
            << shown->Text;
    }
    EXPECT_LE(label.Y + label.Height, menu->Instructions->Y); // between the port and the status
    EXPECT_GE(label.Y, menu->PortBox->Y + menu->PortBox->Height);
    Click("chkClient");
    EXPECT_FALSE(label.Visible);
}

TEST_F(NetworkMenuTest, ThePortIsChosenOnTheScreenAndKeptInEngineIni) {
    const std::string refusal =
        platform::Utf8ToWindows1252("Port invalide : entrez un nombre de 1 à 65535.");
    // Each of these is refused: empty, zero, above 65535, signed, with a trailing space, not a
    // number, or too large to fit. The server stays idle and nothing is written to the settings.
    for (const char* typed : {"", "0", "65536", "-1", "+80", "80 ", "4x", "99999999999"}) {
        menu->Show();
        menu->PortBox->Text = typed;
        Click("Ok");
        EXPECT_EQ(menu->Instructions->Text, refusal) << typed;
        EXPECT_EQ(ClientServer->State(), nsServerIdle) << typed;
        EXPECT_EQ(ReadEngineSetting("Network", "Port"), "") << typed;
    }
    const std::string port = std::to_string(nettest::FreePort());
    menu->PortBox->Text = port;
    Click("Ok");
    EXPECT_EQ(ClientServer->State(), nsServerListening);
    EXPECT_EQ(ClientServer->ListeningPort(), std::stoi(port));
    EXPECT_EQ(ReadEngineSetting("Network", "Port"), port);
    EXPECT_NE(menu->AddressLabel->Text.find("port TCP " + port + " "), std::string::npos);
    // Going back and then showing the menu again must reload the port saved in the settings.
    Click("Prev");
    menu->Show();
    EXPECT_EQ(menu->PortBox->Text, port);
}

TEST_F(NetworkMenuTest, AClientThatCannotReachTheServerRetriesAtMostFiveSecondsApart) {
    const int port = nettest::FreePort();
    menu->PortBox->Text = std::to_string(port);
    // Time now moves only through AdvanceClock, so the retry times can be compared exactly.
    platform::DriveClockManually(1'000'000);
    Click("chkClient");
    Click("Ok");
    EXPECT_EQ(menu->ServerBox->Text, "127.0.0.1"); // the empty box meant this machine
    const TDateTime start = Now();
    std::vector<std::int64_t> attempts;
    // Seventy steps of 250 ms cover 17.5 seconds of clock time.
    for (int step = 0; step < 70; ++step) {
        const TDateTime before = menu->LastAttempt;
        Frame();
        if (menu->LastAttempt != before) {
            attempts.push_back(menu->LastAttempt - start);
        }
        platform::AdvanceClock(250);
    }
    // The gaps between attempts are 2000, 4000, 5000 and 5000 ms: each wait doubles until it
    // reaches five seconds.
    EXPECT_EQ(attempts, (std::vector<std::int64_t>{1000, 3000, 7000, 12000, 17000}));
    EXPECT_EQ(ClientServer->State(), nsClientConnecting);
}

TEST_F(NetworkMenuTest, OkTwiceAsServerWithAPeerStartsNothingNew) {
    const int port = nettest::FreePort();
    menu->PortBox->Text = std::to_string(port);
    Click("Ok");
    TClientServer peer;
    peer.Host = "127.0.0.1";
    peer.Port = port;
    peer.StartClient();
    ASSERT_TRUE(nettest::PollUntil({[&] { peer.Poll(); }, [this] { Frame(); }}, [&] {
        return peer.State() == nsClientConnected && menu->LoggedIn;
    }));
    // A second OK while a peer is connected must leave the server connection as it is.
    Click("Ok");
    Frame();
    EXPECT_EQ(ClientServer->State(), nsServerConnected);
    EXPECT_TRUE(menu->LoggedIn);
    // The name Bob sent by the peer must then show in the instructions.
    peer.SendMessage(std::string("\x00\x01\x00", 3) + PadText("Bob", 16));
    ASSERT_TRUE(nettest::PollUntil({[&] { peer.Poll(); }, [this] { Frame(); }}, [this] {
        return menu->Instructions->Text.find("Bob") != std::string::npos;
    }));
}

TEST_F(NetworkMenuTest, APeerThatDoesNotLogInOrLeavesEarlyMakesTheServerListenAgain) {
    const int port = nettest::FreePort();
    menu->PortBox->Text = std::to_string(port);
    platform::DriveClockManually(1'000'000);
    Click("Ok");
    const auto intrude = [&](TClientServer& peer) {
        peer.Host = "127.0.0.1";
        peer.Port = port;
        peer.StartClient();
        return nettest::PollUntil({[&] { peer.Poll(); }, [this] { Frame(); }}, [&] {
            return peer.State() == nsClientConnected && menu->LoggedIn;
        });
    };
    TClientServer silent;
    ASSERT_TRUE(intrude(silent));
    // At 9999 ms the peer that has not logged in still holds the connection. One more millisecond,
    // with only stray bytes received, sends the server back to listening.
    platform::AdvanceClock(9999);
    Frame();
    EXPECT_EQ(ClientServer->State(), nsServerConnected);
    silent.SendMessage("x"); // bytes that are no login do not keep the place
    platform::AdvanceClock(1);
    Frame();
    EXPECT_EQ(ClientServer->State(), nsServerListening);
    EXPECT_FALSE(menu->LoggedIn);

    TClientServer leaving;
    ASSERT_TRUE(intrude(leaving));
    // After a peer closes, the server returns to listening and shows its waiting text again.
    leaving.Shutdown();
    ASSERT_TRUE(nettest::PollUntil({[this] { Frame(); }},
                                   [] { return ClientServer->State() == nsServerListening; }));
    Frame();
    EXPECT_EQ(menu->Instructions->Text, "En attente de connexion du client");

    TClientServer player;
    ASSERT_TRUE(intrude(player));
    player.SendMessage(std::string("\x00\x01\x00", 3) + PadText("Bob", 16));
    EXPECT_TRUE(nettest::PollUntil({[&] { player.Poll(); }, [this] { Frame(); }}, [this] {
        return menu->Instructions->Text.find("Bob") != std::string::npos;
    }));
}

TEST_F(NetworkMenuTest, BackClosesTheListeningSocketAndTheNextVisitStartsAfresh) {
    const int port = nettest::FreePort();
    menu->PortBox->Text = std::to_string(port);
    Click("Ok");
    Frame();
    ASSERT_EQ(menu->Instructions->Text, "En attente de connexion du client");
    // Prev must release the port: a new server can listen on it at once.
    Click("Prev");
    TClientServer later;
    later.Port = port;
    later.StartServer();
    EXPECT_EQ(later.State(), nsServerListening);
    later.Shutdown();

    // Showing the menu again resets the instructions and the logged-in flag.
    menu->Show();
    EXPECT_EQ(menu->Instructions->Text,
              platform::Utf8ToWindows1252(
                  "Cliquez sur OK pour commencer à attendre la connexion du client."));
    EXPECT_FALSE(menu->LoggedIn);
}

struct LeftCase {
    TPeerLeft reason;
    const char* text;
};

// Each departure reason gets its own sentence, followed by the same question about going on alone.
TEST_F(NetworkMenuTest, TheDepartureScreenSaysWhyThePartnerIsGone) {
    const LeftCase cases[] = {
        {plQuit, "L'autre joueur a abandonné la partie"},
        {plClosed, "La connexion avec l'autre joueur a été coupée"},
        {plTimeout, "L'autre joueur ne répond plus depuis 15 secondes"},
        {plFlood, "L'autre joueur a envoyé trop de données"},
        {plViolation, "L'autre joueur a envoyé des messages invalides"},
    };
    for (const LeftCase& c : cases) {
        MenuNetwork.PeerLeftReason = c.reason;
        Screens->Aborted->Show();
        EXPECT_EQ(
            Screens->Aborted->Text->Text,
            platform::Utf8ToWindows1252(std::string(c.text) + ".\rVoulez-vous continuer seul?"));
        // Hiding the screen after each case lets the next Show build the text afresh.
        HideForm(*Screens->Aborted->Form);
    }
}

} // namespace
