#pragma once
// A player who plays to win, at the window layer: one player's keyboard and mouse, chosen from what
// the game shows, as a person at the screen would choose them. No controller is plugged in, so the
// game takes the keyboard and the mouse as player 0's.
//
// Menus: the pointer goes to the main menu's Play button and clicks it, then to the hero's button
// on the character selection (the mouse picks for player 0 and begins at once).
//
// The fight, at each decision (see Pace):
// - Aim: the pointer goes to the ground point of the nearest living enemy as the active camera
//   shows it.
// - Fire: the first ability, in turn from the one after the last fired, whose icon is lit (the
//   controller's ready bit, which it takes from the script's "IsCooledDown") and whose reach the
//   nearest enemy is within is selected with its key (1 to 4) and fired with the left button. An
//   escape (the Mage's blink) is fired pointing away from the enemy.
// - Move, with the arrow keys: a hero low on health steps back, to a health pick-up if one lies
//   in the arena, else away from the enemies close to it; otherwise it closes in on the nearest
//   enemy while that is beyond its reach (waiting in the middle for one that strayed out of the
//   arena), letting go early enough that its slide stops it there, and running down one that
//   runs away.
// It never presses a developer key and never pauses.
//
// The engine is read as the screen shows it: the player's character, the icons' ready state, the
// health pick-ups and the enemies (the AI system's controllers) with their places and health.
// Each enemy's loss of health counts as a hit of the ability fired last whose object may still be
// out, so a run can tell how many of the aimed abilities hit.
#include <array>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class FakeWindowLayer;
class TransformComponent;
namespace Logic
{
class HealthContainerComponent;
class SimpleControllerComponent;
} // namespace Logic
namespace Physics
{
class RigidBodyComponent;
}

class AimingPlayer
{
public:
    static constexpr int Slots = 4;

    // An ability as the player uses it: fired when the nearest enemy is within `reach` units of
    // the hero; its object is out for `seconds`.
    struct Ability
    {
        float reach;
        float seconds;
    };
    // What a player knows of a hero: its four abilities in slot order, and the pointer's aim
    // for each (false: the slot is fired pointing away from the nearest enemy, an escape).
    struct Hero
    {
        std::string name;
        // The hero closes in on the nearest enemy until it is this near.
        float engage;
        std::array<Ability, Slots> abilities;
        std::array<bool, Slots> aimed;
    };
    // The heroes the game offers, by the name of their button and of their log lines; null for
    // another name.
    static const Hero* FindHero(const std::string& name);

    // How fast and how exactly the player acts. The frame-perfect player decides on every frame
    // on the world as it is; a person decides on what the screen showed a reaction time before,
    // changes keys, buttons and pointer a few times a second, and points only near its mark.
    struct Pace
    {
        int reactionFrames;   // the decision reads the world as it was this many frames before
        int decisionFrames;   // keys, buttons and pointer change only every this many frames
        float pointerScatter; // the pointer lands within this many units of the aimed point
        bool walks;           // false: the player never moves the hero, it aims and fires only
    };
    static const Pace FramePerfect;
    static const Pace Human;
    static const Pace Standing;

    struct Tally
    {
        std::array<int, Slots> fired{};   // abilities fired (the ready bit went off after a press)
        std::array<int, Slots> hits{};    // enemies' health losses credited to the slot
        std::array<int, Slots> hitting{}; // firings credited with at least one hit
        int stepsBack = 0;                // times the hero began to step back
        float health = 0.0f;              // the hero's health when last seen
        float lowestHealth = 0.0f;        // and the lowest it had
        float maximumHealth = 0.0f;
        // The first wave: the enemies sent by the spawners standing when the fight began.
        int firstWaveSeen = 0;
        int firstWaveKilled = 0;
        long firstWaveClearedFrame = -1; // its spawners gone and its enemies dead, the hero alive
    };

    // Without `aim` the pointer is left where it is during the fight (to see what aiming does).
    // `seed` draws where the pointer lands around the aimed point.
    AimingPlayer(FakeWindowLayer& window, const Hero& hero, const Pace& pace, unsigned seed,
                 bool aim = true);

    // The input of one frame, chosen for the page shown; the engine's frame follows.
    void Step(const std::string& page);

    const Tally& GetTally() const { return m_tally; }
    // Whether the hero (player 0's character) has stood in the arena.
    bool HeroSeen() const { return m_heroSeen; }
    // The mean angle (degrees) between the hero's facing and the direction to the nearest enemy
    // when an aimed ability was fired; 0 before any.
    float GetMeanAimError() const
    {
        return m_aimErrorCount > 0 ? m_aimErrorSum / static_cast<float>(m_aimErrorCount) : 0.0f;
    }
    // A line on standard output about the hero and its aim once a second.
    void SetTrace(bool trace) { m_trace = trace; }

    // An object's place, health and body as the player reads them; null for what it lacks.
    struct Body
    {
        const TransformComponent* transform = nullptr;
        const Logic::HealthContainerComponent* health = nullptr;
        const Physics::RigidBodyComponent* rigidBody = nullptr;
    };

private:
    struct Held
    {
        int code;
        int framesLeft;
    };
    struct Target
    {
        bool found = false;
        float x = 0.0f;
        float z = 0.0f;
        float distance = 0.0f;
        float velocityX = 0.0f; // units per second
        float velocityZ = 0.0f;
    };
    // What the screen shows in one frame.
    struct Sight
    {
        struct Enemy
        {
            unsigned id;
            float x, z;
            float velocityX, velocityZ; // from its place a frame before
        };
        float x = 0.0f, z = 0.0f; // the hero
        float velocityX = 0.0f, velocityZ = 0.0f;
        float health = 0.0f, maximumHealth = 0.0f;
        std::array<bool, Slots> ready{};
        std::vector<Enemy> enemies; // the living ones
        std::vector<std::pair<float, float>> pickups;
    };
    struct Firing
    {
        int slot;
        long frame;
        bool hit;
    };

    void OnNewPage(const std::string& page);
    void ClickButton(const std::string& name);
    void Fight();
    Sight Look(const Logic::SimpleControllerComponent& controller, const Body& hero);
    void Decide(const Sight& sight, const Body& hero);
    static Target NearestEnemy(const Sight& sight);
    void Aim(float x, float z);
    void FireReady(const Sight& sight, const TransformComponent& hero, const Target& nearest);
    void WatchFiring(const Logic::SimpleControllerComponent& controller);
    void Move(const Sight& sight, float damping, const Target& nearest);
    static bool Away(const Sight& sight, float& awayX, float& awayZ);
    static bool FindPickup(const Sight& sight, float& pickupX, float& pickupZ);
    void CountHits();
    void CountFirstWave(float heroHealth);
    void Trace(const Body& hero, const Target& nearest);

    bool MoveMouse(float x, float y);
    void PressKey(int glfwKey);
    void PressMouse(int button);
    bool ReleaseDue();
    void ReleaseAll();

    FakeWindowLayer& m_window;
    const Hero& m_hero;
    const Pace m_pace;
    bool m_aim;
    bool m_trace = false;
    std::mt19937 m_scatter;
    std::string m_page;
    int m_pageFrames = 0;
    long m_frame = 0;
    bool m_heroSeen = false;
    bool m_releasedNow = false; // a key or button went up this frame
    int m_nextSlot = 0;         // where the look for a ready ability starts
    int m_pendingSlot = -1; // the slot pressed last, until its ready bit goes off or it times out
    int m_pendingFrames = 0;
    bool m_escapePressed = false;
    bool m_steppingBack = false;
    bool m_pointing = false; // the pointer has a mark to go to
    float m_pointerX = 0.0f; // the mark, in window pixels
    float m_pointerY = 0.0f;
    std::array<bool, 4> m_arrowsHeld{}; // up, down, left, right
    std::vector<Held> m_keys;
    std::vector<Held> m_mouseButtons;
    std::deque<Sight> m_seen;                // the frames of the reaction time, oldest first
    std::map<unsigned, float> m_enemyHealth; // by object id, as last seen
    std::map<unsigned, std::pair<float, float>> m_enemyPlaces; // x and z by object id, last frame
    std::vector<Firing> m_firings;
    std::set<std::string> m_firstWaveKinds;
    std::set<unsigned> m_firstWaveSeen;
    std::set<unsigned> m_firstWaveKilled;
    float m_lastHealth = 0.0f;
    float m_aimErrorSum = 0.0f;
    int m_aimErrorCount = 0;
    Tally m_tally;
};
