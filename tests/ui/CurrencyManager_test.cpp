// The flying currency icons: how many fly, when the first lands, the counter delay they
// report, the shared pool, and the bank icon's pulse.
#include "ui/CurrencyManager.h"

#include "support/BankPanelRig.h"

namespace uitest {
namespace {

using rivertow::BankType;
using rivertow::CurrencyManager;

// Fires icon flights at a bank panel's icons and judges them by how many pool entries are not idle
// and by the delay reported for a currency. The fixture starts the engine, then builds the panel
// whose icons are the targets, then the manager. A test starts a flight, lets frames or seconds
// pass and reads the same figures again. Flights of different currencies draw on one pool and one
// first delay, so what one flight does shows in the next one's figures.
class CurrencyManagerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        panel = std::make_unique<BankPanelRig>();
        flights = engine::Instantiate("ui/CurrencyManager")->GetComponent<CurrencyManager>();
    }
    // The count is derived from what is left: with 81 of 100 icons idle, 19 are flying. The cast
    // keeps the subtraction signed.
    int InFlight() const { return flights->poolSize() - static_cast<int>(flights->idleCount()); }
    void Fly(BankType t) { flights->AnimateCurrency({540, 600, 0}, t); }
    std::unique_ptr<BankPanelRig> panel;
    CurrencyManager* flights = nullptr;
};

TEST_F(CurrencyManagerTest, FlightsCarry10To19IconsAndReportTheFirstIconsTime) {
    ASSERT_EQ(flights->poolSize(), 100);
    EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Gold), 0) << "never flew";
    for (int run = 0; run < 25; ++run) {
        // Seeds 100 to 124 give 25 different draws that repeat exactly on each execution, so a
        // failing run can be reproduced.
        engine::Random::InitState(100 + run);
        Fly(BankType::Gold);
        const int n = InFlight();
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 19);
        const float first = flights->m_FirstDelay;
        EXPECT_GE(first, 0.25f);
        EXPECT_LE(first, 0.75f);
        EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Gold), first * 0.65f);
        EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Silver), 0);

        // Until the first landing the delay holds; from then on the currency counts at once.
        int frames = 0;
        // The frame cap keeps a flight that never lands from hanging the test: 100 frames are 1.67
        // s, which then fails the check below, as the first delay is at most 0.75 s.
        while (InFlight() == n && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_LE(frames / 60.0f, first + 2.0f / 60) << "the first icon sent off lands by its own time";
        EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Gold), 0);
        // Lets the remaining icons land. Without an empty sky here, the next run's count would
        // include icons of this one.
        Seconds(0.8f);
        EXPECT_EQ(InFlight(), 0);
    }
}

TEST_F(CurrencyManagerTest, TwoFlightsInOneFrameShareTheLatestFirstDelay) {
    Fly(BankType::Gold);
    const float goldFirst = flights->m_FirstDelay;
    Fly(BankType::Silver);
    const float silverFirst = flights->m_FirstDelay;
    EXPECT_NE(goldFirst, silverFirst);
    EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Gold), silverFirst * 0.65f);
    EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Silver), silverFirst * 0.65f);
}

TEST_F(CurrencyManagerTest, TheSixthLargeFlightGetsWhatIsLeftOfThePool) {
    // The upper bound is exclusive, so 19 to 20 fixes each flight at 19 icons: five take 95 and
    // leave 5 for the sixth.
    flights->m_MinSpawnCount = 19;
    flights->m_MaxSpawnCount = 20;
    for (int i = 0; i < 5; ++i) Fly(BankType::Energy);
    EXPECT_EQ(InFlight(), 95);
    Fly(BankType::Fuel);
    EXPECT_EQ(InFlight(), 100);
    EXPECT_GT(flights->GetUpdateDelay(BankType::Fuel), 0);
    Fly(BankType::Gold);  // the pool is empty: nothing flies, the counter counts at once
    EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Gold), 0);
    Seconds(0.8f);
    EXPECT_EQ(InFlight(), 0);
}

TEST_F(CurrencyManagerTest, IconsLandOnTheBankIconWhichPulsesBackToItsSize) {
    engine::Time::set_timeScale(0);  // a window that stops game time
    engine::RectTransform* icon = panel->Icon(BankType::Silver);
    const engine::Vector3 target = icon->transform()->position();
    Fly(BankType::Silver);
    // Starts at the resting scale, so a value above 1.05 can come only from the pulse.
    float largest = 1;
    for (int f = 0; f < 60; ++f) {
        Step();
        largest = std::max(largest, icon->transform()->localScale().x);
    }
    EXPECT_EQ(InFlight(), 0);
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.25f + 1e-4f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
    // Landed icons go back to the end of the queue where they landed.
    const engine::Vector3 p = flights->m_ItemsQueue.back()->transform()->position();
    EXPECT_NEAR(p.x, target.x, 1e-3);
    EXPECT_NEAR(p.y, target.y, 1e-3);
}

TEST_F(CurrencyManagerTest, HiddenBankIconOrUnknownCurrencyFliesNothing) {
    panel->Icon(BankType::Gold)->gameObject()->SetActive(false);
    Fly(BankType::Gold);
    EXPECT_EQ(InFlight(), 0);
    EXPECT_FLOAT_EQ(flights->GetUpdateDelay(BankType::Gold), 0);
    Fly(BankType::Box);  // no icon for it
    EXPECT_EQ(InFlight(), 0);
}

TEST_F(CurrencyManagerTest, ASecondManagerDestroysItself) {
    // The reference turns false once its object is destroyed, so it can still be tested after the
    // step, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> second(engine::Instantiate("ui/CurrencyManager"));
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(CurrencyManager::Instance(), flights);
}

}  // namespace
}  // namespace uitest
