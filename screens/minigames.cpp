// The table the minigames share and the factory that picks a game by screen number.
#include "screens/minigames.h"

#include <algorithm>
#include <chrono>

#include "fx/scene.h"
#include "fx/win_fx.h"
#include "play/chest.h"
#include "play/run.h"
#include "platform/i18n.h"
#include "screens/common.h"
#include "screens/minigames_coin.h"
#include "screens/minigames_dice.h"
#include "screens/minigames_layout.h"
#include "screens/minigames_memory.h"
#include "screens/minigames_shell.h"
#include "screens/minigames_whack.h"
#include "screens/treasure_roll.h"
#include "ui/audio.h"
#include "ui/keys.h"
#include "ui/screens.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace ui {

namespace {

struct LooseState {
    rpg::Rng rng;
    bool seeded = false;
};

LooseState& looseState() {
    static LooseState state;
    return state;
}

// The low words of the two clocks, mixed: differs on every start.
std::uint32_t clockSeed() {
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto system = std::chrono::system_clock::now().time_since_epoch().count();
    // The two clocks' counts are cut to their low 32 bits and XORed; the decimal text of that word
    // goes to rpg::seedHash, whose result becomes the generator's state.
    const std::uint32_t word = static_cast<std::uint32_t>(steady) ^ static_cast<std::uint32_t>(system);
    return rpg::seedHash(std::to_string(word));
}

// The rule box and the banner: a paragraph on a dark rounded box, centred,
// its top at `top`. Returns the box's bottom.
double textBox(Ctx& ctx, double top, const std::string& text, const TextStyle& style) {
    const double s = ctx.uiScale;
    double tw = 0;
    double th = 0;
    measureText(ctx.cr, text, style, &tw, &th);
    // The box hugs the measured text: 12 units of padding left and right and 6 above and below,
    // centred on the screen. For example, tw 300 at scale 1 on a 1000-wide screen gives a box at x
    // 338 and 324 wide. The paragraph is placed by its wrap width, so its centring relies on the
    // style's centre alignment.
    const Rect box{0.5 * ctx.width - tw / 2 - 12 * s, top, tw + 24 * s, th + 12 * s};
    fillRoundedRect(ctx.cr, box, 8 * s, theme::kPlateDark, 0.6);
    drawShadowedTextTop(ctx.cr, 0.5 * ctx.width - style.wrapWidth / 2, top + 6 * s, text, style);
    return box.y + box.h;
}

} // namespace

MiniTable::MiniTable(const GameState& entry, MiniTexts texts) : entry_(entry), texts_(texts) {}

// The generator is seeded from the clocks on the first call, unless seedLoose ran before it. After
// that, every game draws from the same state.
rpg::Rng& MiniTable::loose() {
    LooseState& st = looseState();
    if (!st.seeded) {
        st.rng.state = clockSeed();
        st.seeded = true;
    }
    return st.rng;
}

void MiniTable::seedLoose(std::uint32_t state) {
    looseState().rng.state = state;
    // Setting the flag keeps a later loose() from replacing the chosen state with a clock seed.
    looseState().seeded = true;
}

Celebration MiniTable::centred(const Ctx& ctx) { return {0.5 * ctx.width, 0.42 * ctx.height}; }

MiniOutcome MiniTable::outcome() const { return outcome_; }
bool MiniTable::running() const { return outcome_ == MiniOutcome::Playing; }
double MiniTable::elapsed(const Ctx& ctx) const { return ctx.now - startTime_; }
double MiniTable::finishTime() const { return finishTime_; }
const Rect& MiniTable::playArea() const { return playRect_; }

// The result comes up by itself where the game was played: a click aimed at
// the game a moment late must not take its button.
void MiniTable::finish(Ctx& ctx, bool won) {
    // The outcome is decided only once. Later calls change nothing, so finishTime_ and the sound
    // stay those of the first decision.
    if (!running()) return;
    outcome_ = won ? MiniOutcome::Won : MiniOutcome::Lost;
    finishTime_ = ctx.now;
    // Input is held for kArrivalHold after the decision, so a click already on its way to the play
    // area cannot land on the result button.
    ctx.holdInput(kArrivalHold);
    audio::play(won ? audio::Sfx::WinGlare : audio::Sfx::Defeat);
}

std::optional<Rect> MiniTable::open(Ctx& ctx, const Celebration& fx, const std::string& info) {
    // A negative start time means no frame has run yet. The first open() stamps it, so elapsed()
    // counts from the screen's first frame.
    if (startTime_ < 0) startTime_ = ctx.now;
    SceneOpts scene;
    scene.theme = kSceneVillage;
    scene.count = 8;
    scene.horizon = 0.62;
    sceneBackdrop(ctx, scene);
    // First on the overlay, so nothing it drew over moves above it on the GPU layer.
    if (outcome_ == MiniOutcome::Won && !fx.overPlay) drawWinFxBeneath(ctx, fx.x, fx.y, ctx.now - finishTime_);

    bool back = false;
    const double header = gameHeader(ctx, i18n::tr(texts_.title), &back, false);
    if (ctx.backAsked(back)) {
        // A decided game is forced to Lost before settling, so a win that is walked away from
        // opens no chest. A game still running is popped without leaveNode, which leaves the node
        // open.
        if (!running()) {
            outcome_ = MiniOutcome::Lost;
            settle();
        } else {
            Game::instance().pop();
        }
        return std::nullopt;
    }

    drawRuleBox(ctx, header + 10 * ctx.uiScale, info);
    // The area is kept so that playArea() can return it between frames.
    playRect_ = minigamePlayArea(ctx, header, info);
    return playRect_;
}

void MiniTable::drawRuleBox(Ctx& ctx, double top, const std::string& info) const {
    textBox(ctx, top, info,
            TextStyle{.size = 13 * ctx.uiScale,
                      .color = theme::kCreamText,
                      .align = Align::Centre,
                      .wrapWidth = std::min(760 * ctx.uiScale, ctx.width - 48 * ctx.uiScale)});
}

bool MiniTable::result(Ctx& ctx, const Celebration& fx, double bannerY, const std::string& loseText) {
    // Nothing is drawn and false is returned until finish() has decided the game.
    if (running()) return false;
    const bool won = outcome_ == MiniOutcome::Won;
    if (won && fx.overPlay) drawWinFx(ctx, fx.x, fx.y, ctx.now - finishTime_);
    const double s = ctx.uiScale;
    // A bannerY of zero or below picks the default place. At height 720 and scale 1 that puts the
    // banner top at 598 and the button at 644 to 692.
    const double y = bannerY > 0 ? bannerY : ctx.height - 122 * s;
    const TextStyle st = won ? TextStyle{.size = 22 * s,
                                         .bold = true,
                                         .color = theme::kBrightPlateText,
                                         .align = Align::Centre,
                                         .wrapWidth = std::min(760 * ctx.uiScale, ctx.width - 48 * ctx.uiScale)}
                             : TextStyle{.size = 20 * s,
                                         .bold = true,
                                         .color = theme::kLossPlateText,
                                         .align = Align::Centre,
                                         .wrapWidth = std::min(760 * ctx.uiScale, ctx.width - 48 * ctx.uiScale)};
    // The text is chosen in order: the win key's text, then a non-empty loseText, then the loss
    // key's text.
    const std::string text = won ? i18n::tr(texts_.win) : !loseText.empty() ? loseText : i18n::tr(texts_.lose);
    textBox(ctx, y, text, st);

    const double bw = std::min(320 * s, ctx.width - 48 * s);
    const Rect button{0.5 * ctx.width - bw / 2, y + 46 * s, bw, 48 * s};
    const bool clicked = menuButton(ctx, button, i18n::tr(won ? "dice.openChest" : "common.leave"), true);
    // Return counts the same as a click while the banner shows.
    return clicked || ctx.input.hasKey(key::kReturn);
}

void MiniTable::settle() {
    // Opened without a node (a start screen), there is nothing to settle;
    // a win still shows its chest.
    const bool alone = entry_.nodeId.empty();
    // The chest opens only when there is no node or winGame reports the node done; any other win
    // falls through as a plain leave. replace() puts the chest in the game's place on the stack
    // instead of pushing it on top.
    if (outcome_ == MiniOutcome::Won && (alone || play::winGame(entry_.nodeId).done)) {
        audio::play(audio::Sfx::ChestOpen);
        Game::instance().replace(luckyChestEntry(entry_.nodeId, entry_.nodeType));
        return;
    }
    // Without a node id there is no node to leave, so the screen is only popped.
    if (!alone) play::leaveNode(entry_.nodeId);
    Game::instance().pop();
}

const MiniTable* minigameTable(const Screen* screen) {
    // Each of the five game screens is tried in turn, and the first type that matches gives its
    // table.
    if (const auto* g = dynamic_cast<const DiceGameScreen*>(screen)) return &g->table();
    if (const auto* g = dynamic_cast<const CoinGameScreen*>(screen)) return &g->table();
    if (const auto* g = dynamic_cast<const ShellGameScreen*>(screen)) return &g->table();
    if (const auto* g = dynamic_cast<const MemoryGameScreen*>(screen)) return &g->table();
    if (const auto* g = dynamic_cast<const WhackGameScreen*>(screen)) return &g->table();
    return nullptr;
}

void drawDisabledButton(Ctx& ctx, const Rect& r, const std::string& label, double textSize, double radius) {
    // Nearly opaque: the dim label must read over the bright ground too.
    fillRoundedRect(ctx.cr, r, radius, theme::kDarkerPanel, 0.88);
    TextStyle st{.size = textSize, .color = theme::kDimText};
    // The label may use the plate's width less 16 units, which leaves 8 units on each side.
    st.fitWidth = r.w - 16 * ctx.uiScale;
    drawTextIn(ctx.cr, r, label, st);
}

std::unique_ptr<Screen> makeMinigameScreen(const GameState& s) {
    switch (s.screen) {
    case kShell: return std::make_unique<ShellGameScreen>(s);
    case kMemory: return std::make_unique<MemoryGameScreen>(s);
    case kWhack: return std::make_unique<WhackGameScreen>(s);
    case kCoin: return std::make_unique<CoinGameScreen>(s);
    // Any screen number other than the four named ones, kDice included, opens the dice game.
    default: return std::make_unique<DiceGameScreen>(s);
    }
}

} // namespace ui
