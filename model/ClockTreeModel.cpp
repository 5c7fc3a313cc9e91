/*
 * Models a microcontroller's clock tree for the series chosen by seriesIndex: it holds the
 * selected sources, dividers and PLL factors and derives the PLL, system, bus, timer, ADC and USB
 * frequencies from them. recompute() works forward from the settings, while recomputeFromPll() and
 * recomputeUsb() work backward, searching PLL factors (ms, ns and an output divider in flexible
 * mode, a single multiplier otherwise) for a requested system or 48 MHz USB clock and then
 * refitting the USB divider. Both directions end in computeBuses(), which may raise an APB divider
 * on its own. The is…Used() predicates decide which oscillators and PLL paths matter, and the
 * …Name() and …Text() mappers turn the values into entries of RegisterNameTables for source
 * generation, which is delegated to SourceGenerator working on this model. Series-specific
 * behaviour comes from SeriesGroups sets, with index 2 handled apart in several places.
 */
#include "ClockTreeModel.h"

#include "RegisterNameTables.h"
#include "SeriesGroups.h"
#include "SourceGenerator.h"

#include <QtGlobal>

#include <cmath>
#include <iterator>
#include <limits>

namespace {

// The VCO (ns * in / ms) must lie between kVcoMin and a ceiling of kVcoMax, or kVcoMaxWide in
// Vco1200Group; validNsRange and fixPllNs test against this window.
constexpr double kVcoMin = 500.0;
constexpr double kVcoMax = 1000.0;
constexpr double kVcoMaxWide = 1200.0;
// The searches keep the VCO lower while a PllFpFuGroup PLL also feeds USB.
constexpr double kVcoMaxWithUsb = 960.0;
// The PLL input divided by ms must land in [2, 16] MHz; validMsRange and fixPllMs keep to this.
constexpr double kMsInputMin = 2.0;
constexpr double kMsInputMax = 16.0;
// Bounds of the ms and ns searches; they are also the window reported when no value fits, so a
// search then covers the whole range.
constexpr int kMsFirst = 1;
constexpr int kMsLast = 15;
constexpr int kNsFirst = 31;
constexpr int kNsLast = 500;
// Range of the fixed-mode multiplier that fitMultiplier clamps into.
constexpr int kMultMin = 2;
constexpr int kMultMax = 64;
// Starting error of every search: a factor set replaces it only with a strictly smaller error, so
// factors left at zero mean no offer came nearer than this.
constexpr double kNoMatchError = 10000.0;

// Output dividers offered by the searches, walked from the last entry to the first; kFpDividers
// serves PllFpFuGroup, kFrDividers every other series.
const int kFpDividers[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};
const int kFrDividers[] = {1, 2, 4, 8, 16, 32};

// Whole part of a frequency as an integer. Non-finite or huge values (from a
// zero divisor somewhere upstream) give 0 or the range limit instead of an
// undefined conversion.
qint64 wholePart(double value)
{
    // Example: 71.9 gives 71 and -2.5 gives -2 (truncation toward zero), infinity or NaN gives 0,
    // and 3e15 gives 1e15.
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    constexpr double limit = 1e15;
    if (t > limit)
        return static_cast<qint64>(limit);
    if (t < -limit)
        return static_cast<qint64>(-limit);
    return static_cast<qint64>(t);
}

int clampToInt(qint64 value, int lo, int hi)
{
    return static_cast<int>(qBound<qint64>(lo, value, hi));
}

// Multiplier that brings a reference of inK kHz nearest to targetK kHz,
// halves rounded up, within the multiplier's range. A reference below 1 kHz
// makes no output at all: the lowest multiplier is kept.
int fitMultiplier(qint64 targetK, qint64 inK)
{
    // Example: targetK 72000 and inK 8000 give 9.0 + 0.5, floored to 9; targetK 12500 gives 1.5625
    // + 0.5, floored to 2; targetK 600000 gives 75, clamped to 64.
    if (inK <= 0)
        return kMultMin;
    const double ratio = std::floor(static_cast<double>(targetK) / static_cast<double>(inK) + 0.5);
    // The negated test also sends a NaN ratio to kMultMin, which a plain ratio < kMultMin would
    // let through.
    if (!(ratio >= kMultMin))
        return kMultMin;
    if (ratio > kMultMax)
        return kMultMax;
    return static_cast<int>(ratio);
}

// The nearest PLL factors to a target, kept apart for outputs at or below
// the series' limit and beyond it: a target within the limit takes the best
// factors that stay within it, and only when none do the nearest beyond.
// Strictly smaller errors replace, so the order of the offers settles ties.
class LimitedFit
{
public:
    struct Factors {
        // A default slot carries kNoMatchError and zero factors, so best() can tell an unused slot
        // from a filled one.
        double error = kNoMatchError;
        int ms = 0;
        int ns = 0;
        int div = 0;
    };

    LimitedFit(double target, double limit)
        : m_target(target)
        , m_limit(limit)
    {
    }

    void offer(double output, int ms, int ns, int div)
    {
        // An output equal to the limit counts as within; each offer competes only with the best of
        // its own side.
        Factors &slot = output <= m_limit ? m_within : m_beyond;
        const double error = std::fabs(output - m_target);
        if (error < slot.error)
            slot = {error, ms, ns, div};
    }

    // The beyond slot is returned only when no offer at or below the limit ever came in, even if a
    // beyond offer was nearer. Example: target 200, limit 200, offers 198 and 201 give 198.
    const Factors &best() const { return m_within.error < kNoMatchError ? m_within : m_beyond; }

private:
    double m_target;
    double m_limit;
    Factors m_within;
    Factors m_beyond;
};

// The entry of a divider table whose number equals value (the names end in
// "_<value>"); the first entry when there is none.
QString nameForValue(const QStringList &table, int value)
{
    // The underscore keeps value 1 from matching a name ending in "_11" or "_21": only the exact
    // number after the last underscore matches.
    const QString suffix = QLatin1Char('_') + QString::number(value);
    for (const QString &name : table) {
        if (name.endsWith(suffix))
            return name;
    }
    return table.first();
}

// Entry `code` of a source table; entry 0 for any other code.
QString nameForCode(const QStringList &table, int code)
{
    // Code 0 and any negative or too large code all give entry 0.
    if (code > 0 && code < table.size())
        return table.at(code);
    return table.first();
}

} // namespace

ClockTreeModel::ClockTreeModel(int seriesIndex)
    : seriesIndex(seriesIndex)
{
    // Set here and not in setDefaults(), so a reset to defaults keeps the user's choice.
    applyToAllConflicts = false;
    setDefaults();
}

// Worked default: with the 8 MHz HEXT undivided as PLL source, flexible mode gives a VCO of 192 *
// 8 / 2 = 768 MHz, and with pllFr 8 an output of 96 MHz outside PllFpFuGroup.
void ClockTreeModel::setDefaults()
{
    lextKhz = 32.768;
    lextBypass = false;
    hextMhz = 8.0;
    hickMhz = SeriesGroups::hickMhz(seriesIndex);
    hextBypass = false;
    rtcSource = 0;
    rtcEnabled = false;
    pllHextDivEnabled = 0;
    pllSource = 0;
    pllMs = 2;
    pllNs = 192;
    pllFr = 8;
    pllFp = 2;
    pllFu = 18;
    sclkSource = 2;
    ahbDiv = 1;
    apb1Div = 1;
    apb2Div = 1;
    apb3Div = 1;
    // The derived frequencies start at zero and hold nothing until recompute() or
    // recomputeFromPll() fills them.
    pllMhz = 0.0;
    sclkMhz = 0.0;
    ahbMhz = 0.0;
    apb1Mhz = 0.0;
    apb1TimerMult = 1;
    apb1TimerMhz = 0.0;
    apb2Mhz = 0.0;
    apb3Mhz = 0.0;
    apb2TimerMult = 1;
    apb2TimerMhz = 0.0;
    adcEnabled = false;
    adcDiv = 2;
    adcMhz = 0.0;
    usbDiv = 1.0;
    usbDisabled = 0;
    usbMhz = 0.0;
    clkout1Div1 = 1;
    clkout1Div2 = 1;
    clkout2Div1 = 1;
    clkout2Div2 = 1;
    clkout1Source = 0;
    clkout2Source = 0;
    clkoutDiv = 1;
    clkoutPin = 0;
    clkoutSource = 0;
    usart1Enabled = false;
    usart2Enabled = false;
    usart3Enabled = false;
    i2c1Enabled = false;
    i2sf5Enabled = false;
    can1Enabled = false;
    pllFlexibleMode = 1;
    usart1ClockSource = 0;
    usart2ClockSource = 0;
    usart3ClockSource = 0;
    i2c1ClockSource = 0;
    adcClockSource = 0;
    i2sf5ClockSource = 0;
    can1ClockSource = 2;
}

// ---------------------------------------------------------------------------
// Frequency computation

double ClockTreeModel::pllInputFrequency() const
{
    // HEXT goes through hextDiv only outside DirectPllInputGroup and only while pllHextDivEnabled
    // is set; the divider itself is read from hextDiv.
    const bool direct = SeriesGroups::DirectPllInputGroup.contains(seriesIndex);
    if (pllSource == 0) {
        if (!direct && pllHextDivEnabled != 0)
            return hextMhz / hextDiv;
        return hextMhz;
    }
    // The HICK reaches the PLL through a fixed /6, and outside the direct
    // group through a further /2; index 2 halves its 8 MHz HICK instead.
    if (seriesIndex == 2)
        return hickMhz * 0.5;
    if (direct)
        return hickMhz / 6;
    return hickMhz / 6 * 0.5;
}

int ClockTreeModel::maxSclk() const
{
    return SeriesGroups::maxSclkMhz(seriesIndex);
}

double ClockTreeModel::pllOutputLimit() const
{
    // In HalfSclkGroup SCLK is half the PLL output, so the PLL may run at twice the SCLK maximum.
    const double limit = maxSclk();
    return SeriesGroups::HalfSclkGroup.contains(seriesIndex) ? 2 * limit : limit;
}

int ClockTreeModel::pllOutputDivider() const
{
    // The divider that computePllOutput and the searches divide the VCO by: pllFp in PllFpFuGroup,
    // pllFr elsewhere.
    return SeriesGroups::PllFpFuGroup.contains(seriesIndex) ? pllFp : pllFr;
}

void ClockTreeModel::computePllOutput()
{
    const double in = pllInputFrequency();
    // Fixed mode multiplies the input; flexible mode divides the VCO by the output divider.
    // Example: 8 MHz, ns 240, ms 2, divider 4 gives 240 MHz.
    if (pllFlexibleMode == 0)
        pllMhz = pllMult * in;
    else
        pllMhz = pllNs * in / (static_cast<double>(pllMs) * pllOutputDivider());
}

bool ClockTreeModel::isUsbSkipped() const
{
    // Index 2 skips USB only when it is disabled; the other USB-capable series also skip it when
    // USB is fed from the HICK, which leaves usbMhz at its earlier value.
    if (SeriesGroups::NoUsbGroup.contains(seriesIndex))
        return true;
    if (seriesIndex == 2)
        return usbDisabled != 0;
    return usbDisabled != 0 || usbFromHick != 0;
}

void ClockTreeModel::recompute()
{
    // sclkSource 0 is HEXT, 2 the HICK, anything else the PLL; with an oscillator as SCLK the PLL
    // output is refreshed only where isPllUsed() says something needs it, and pllMhz keeps its
    // earlier value otherwise.
    const bool flexibleSclk = SeriesGroups::FlexibleSclkDividerGroup.contains(seriesIndex);
    if (sclkSource == 0) {
        sclkMhz = flexibleSclk ? hextMhz / hextDiv : hextMhz;
        if (isPllUsed())
            computePllOutput();
    } else if (sclkSource == 2) {
        if (seriesIndex == 2) {
            sclkMhz = hickMhz;
        } else {
            // sclkHick48 picks the undivided HICK over its /6 branch; FlexibleSclkDividerGroup
            // then divides by hickDiv. Example: a 48 MHz HICK with sclkHick48 off and hickDiv 2
            // gives 4 MHz.
            const double branch = sclkHick48 != 0 ? hickMhz : hickMhz / 6;
            sclkMhz = flexibleSclk ? branch / hickDiv : branch;
        }
        if (isPllUsed())
            computePllOutput();
    } else {
        computePllOutput();
        // Every branch sets sclkMhz before computeBuses(), which depends on it.
        sclkMhz = SeriesGroups::HalfSclkGroup.contains(seriesIndex) ? pllMhz * 0.5 : pllMhz;
    }

    computeBuses();

    // Example: PllFpFuGroup with pllFp 4, pllMhz 216 and pllFu 18 gives 4 * 216 / 18 = 48 MHz;
    // elsewhere 72 MHz over usbDiv 1.5 gives 48 MHz.
    if (isUsbSkipped())
        return;
    if (SeriesGroups::PllFpFuGroup.contains(seriesIndex))
        usbMhz = pllFp * pllMhz / pllFu;
    else
        usbMhz = pllMhz / usbDiv;
}

// Buses, automatic APB divider raise, timers and ADC from sclkMhz.
void ClockTreeModel::computeBuses()
{
    // All buses are recomputed from sclkMhz and the current dividers before any automatic raise
    // looks at them.
    ahbMhz = sclkMhz / ahbDiv;
    apb1Mhz = ahbMhz / apb1Div;
    apb2Mhz = ahbMhz / apb2Div;
    apb3Mhz = ahbMhz / apb3Div;

    if (SeriesGroups::ApbHalfMaxGroup.contains(seriesIndex)) {
        // Integer division: an odd maxSclk() rounds the half down. Example with a 150 MHz maximum:
        // AHB at 150 makes APB1 150 > 75, so apb1Div goes from 1 to 2 and APB1 becomes 75.
        const int half = maxSclk() / 2;
        if (apb1Mhz > half) {
            // Only a divider of 1 is raised, and only to 2; a larger divider the user chose is
            // kept even if the bus stays above the half.
            if (apb1Div == 1)
                apb1Div = 2;
            apb1Mhz = ahbMhz / apb1Div;
        }
        if (apb2Mhz > half) {
            if (apb2Div == 1)
                apb2Div = 2;
            apb2Mhz = ahbMhz / apb2Div;
        }
    } else if (SeriesGroups::Apb1Above120Group.contains(seriesIndex)) {
        // In Apb1Above120Group only APB1 is guarded, against AHB above 120 MHz, with the same
        // raise from 1 to 2.
        if (ahbMhz > 120.0) {
            if (apb1Div == 1)
                apb1Div = 2;
            apb1Mhz = ahbMhz / apb1Div;
        }
    }

    // Timers on a divided APB run at twice the bus clock, so a raise above also doubles the timer
    // multiplier.
    apb1TimerMult = apb1Div == 1 ? 1 : 2;
    apb2TimerMult = apb2Div == 1 ? 1 : 2;
    apb1TimerMhz = apb1TimerMult * apb1Mhz;
    apb2TimerMhz = apb2TimerMult * apb2Mhz;

    // A disabled ADC reports 0 MHz whatever adcDiv is.
    adcMhz = adcEnabled ? apb2Mhz / adcDiv : 0.0;
}

bool ClockTreeModel::isPllUsed() const
{
    // A PLL that drives SCLK is always used; every other case depends on what the series lets the
    // PLL feed.
    if (sclkSource == 1)
        return true;

    const int s = seriesIndex;
    const bool clkoutOn = clkoutPin != 0;
    // Clock-out codes 8 and 9 count as divided PLL outputs and code 10 as the full PLL output,
    // each only while a clock-out pin is chosen.
    const bool clkoutPllHalfOrQuarter = clkoutOn && (clkoutSource == 8 || clkoutSource == 9);
    const bool clkoutPll = clkoutOn && clkoutSource == 10;
    const bool usbFromPll = usbDisabled == 0 && usbFromHick == 0;

    // Index 2 is tested before any group, so its rule wins even if it appears in a group below.
    if (s == 2)
        return usbDisabled == 0 || clkoutPllHalfOrQuarter;
    if (SeriesGroups::NoUsbGroup.contains(s))
        return clkoutPllHalfOrQuarter;
    // The dual clock-out series check each pin with its own code table, so the PLL codes differ
    // between clkout1 and clkout2.
    if (SeriesGroups::DualClockOutGroup.contains(s)) {
        return usbFromPll
            || (clkout1Pin != 0 && clkout1Source == 3)
            || (clkout2Pin != 0 && clkout2Source == 2);
    }
    // Here USB is not consulted at all: only CAN1 on its PLL code or the full-PLL clock-out needs
    // the PLL.
    if (SeriesGroups::SingleCanGroup.contains(s))
        return (can1Enabled && can1ClockSource == 1) || clkoutPll;
    if (SeriesGroups::ClockOutFullPllGroup.contains(s)) {
        if (clkoutPll || usbFromPll)
            return true;
        if (SeriesGroups::AdcFromPllGroup.contains(s) && adcEnabled && adcClockSource == 1)
            return true;
        if (SeriesGroups::ThreeCanGroup.contains(s)) {
            // The PCLK code counts as well as the PLL code on these series.
            auto canNeedsPll = [](bool enabled, int source) {
                return enabled && (source == 1 || source == 2);
            };
            if (canNeedsPll(can1Enabled, can1ClockSource)
                || canNeedsPll(can2Enabled, can2ClockSource)
                || canNeedsPll(can3Enabled, can3ClockSource))
                return true;
        }
        // The last test of the group: I2SF5 on source code 0 needs the PLL; any other combination
        // leaves it unused.
        return SeriesGroups::I2sf5Group.contains(s) && i2sf5Enabled && i2sf5ClockSource == 0;
    }
    // 4, 5, 7, 8, 15, 17, 24 and indices that name no series.
    return usbFromPll || clkoutPllHalfOrQuarter;
}

bool ClockTreeModel::isHextUsed() const
{
    const int s = seriesIndex;
    // Each clock-out checks its direct HEXT code and its PLL code while the PLL runs from HEXT
    // (pllSource 0); the single clock-out uses codes 4, 8 and 9 the same way.
    if (SeriesGroups::DualClockOutGroup.contains(s)) {
        if ((clkout1Pin != 0 && clkout1Source == 2)
            || (clkout2Pin != 0 && clkout2Source == 1)
            || (clkout1Pin != 0 && clkout1Source == 3 && pllSource == 0)
            || (clkout2Pin != 0 && clkout2Source == 2 && pllSource == 0))
            return true;
    } else if (clkoutPin != 0
               && (clkoutSource == 4
                   || ((clkoutSource == 8 || clkoutSource == 9) && pllSource == 0))) {
        return true;
    }

    // HEXT is needed when it drives SCLK directly or through the PLL.
    if (sclkSource == 0 || (sclkSource == 1 && pllSource == 0))
        return true;

    if (s == 2) {
        // USB here runs from the PLL, so HEXT is needed when the PLL is its source; in
        // UsbSelectableGroup only while USB is not taken from the HICK.
        if (usbDisabled == 0 && pllSource == 0)
            return true;
    } else if (SeriesGroups::UsbSelectableGroup.contains(s)) {
        if (usbDisabled == 0 && usbFromHick == 0 && pllSource == 0)
            return true;
    }

    // A CAN controller clocked straight from HEXT needs the oscillator
    // running as much as the system clock does.
    if (SeriesGroups::ThreeCanGroup.contains(s) || SeriesGroups::SingleCanGroup.contains(s)) {
        // CAN1 is checked for the single- and three-CAN series alike; CAN2 and CAN3 only for the
        // three-CAN series.
        if (can1Enabled && can1ClockSource == 0)
            return true;
        if (SeriesGroups::ThreeCanGroup.contains(s)
            && ((can2Enabled && can2ClockSource == 0) || (can3Enabled && can3ClockSource == 0)))
            return true;
    }

    // A PLL that runs from HEXT needs HEXT whatever it feeds (ADC, I2SF5,
    // CAN or the undivided PLL clock-out included).
    return pllSource == 0 && isPllUsed();
}

bool ClockTreeModel::isHickUsed() const
{
    const int s = seriesIndex;
    if (SeriesGroups::DualClockOutGroup.contains(s)) {
        // Mirrors isHextUsed() with the HICK codes and pllSource 1.
        if ((clkout1Pin != 0 && clkout1Source == 0)
            || (clkout2Pin != 0 && clkout2Source == 4)
            || (clkout1Pin != 0 && clkout1Source == 3 && pllSource == 1)
            || (clkout2Pin != 0 && clkout2Source == 2 && pllSource == 1))
            return true;
    } else if (clkoutPin != 0
               && (clkoutSource == 3
                   || ((clkoutSource == 8 || clkoutSource == 9) && pllSource == 1))) {
        return true;
    }

    // HICK is needed when it drives SCLK directly or through a PLL whose source is pllSource 1.
    if (sclkSource == 2 || (sclkSource == 1 && pllSource == 1))
        return true;

    if (s == 2) {
        if (usbDisabled == 0 && pllSource == 1)
            return true;
    } else if (SeriesGroups::UsbSelectableGroup.contains(s)) {
        // A HICK-fed USB needs the HICK on its own; a PLL-fed USB needs it only when the PLL runs
        // from the HICK.
        if (usbDisabled == 0
            && (usbFromHick == 1 || (usbFromHick == 0 && pllSource == 1)))
            return true;
    }

    // A PLL that runs from HICK needs HICK whatever it feeds.
    return pllSource == 1 && isPllUsed();
}

bool ClockTreeModel::isHextDivUsed() const
{
    // The HEXT divider matters only on the path it sits on: a PLL that is used, fed from HEXT,
    // outside DirectPllInputGroup, with the divider enabled.
    return isPllUsed() && pllSource == 0
        && !SeriesGroups::DirectPllInputGroup.contains(seriesIndex)
        && pllHextDivEnabled != 0;
}

// ---------------------------------------------------------------------------
// PLL factor search and factor checks

void ClockTreeModel::validMsRange(double in, int &maxMs, int &minMs) const
{
    // Reports the first and last ms whose quotient lies in the input window; when none does, the
    // whole range 1..15 is reported. Example: 8 MHz gives 1..4 (8, 4, 2.67, 2 MHz).
    maxMs = kMsLast;
    minMs = kMsFirst;
    bool found = false;
    for (int ms = kMsFirst; ms <= kMsLast; ++ms) {
        const double r = in / ms;
        if (r >= kMsInputMin && r <= kMsInputMax) {
            if (!found)
                minMs = ms;
            maxMs = ms;
            found = true;
        }
    }
}

void ClockTreeModel::validNsRange(double in, double ms, int &maxNs, int &minNs) const
{
    maxNs = kNsLast;
    minNs = kNsFirst;
    // Unlike fixPllNs, the searches lower the ceiling to kVcoMaxWithUsb while a PllFpFuGroup PLL
    // also feeds USB.
    double vcoMax = SeriesGroups::Vco1200Group.contains(seriesIndex) ? kVcoMaxWide : kVcoMax;
    if (usbDisabled == 0 && usbFromHick == 0 && SeriesGroups::PllFpFuGroup.contains(seriesIndex))
        vcoMax = kVcoMaxWithUsb;
    bool found = false;
    // Example: 8 MHz with ms 1 and a 1000 MHz ceiling gives ns 63..125 (504 to 1000 MHz); with no
    // ns in the window, 31..500 is reported.
    for (int ns = kNsFirst; ns <= kNsLast; ++ns) {
        const double vco = ns * in / ms;
        if (vco >= kVcoMin && vco <= vcoMax) {
            if (!found)
                minNs = ns;
            maxNs = ns;
            found = true;
        }
    }
}

// The ns window depends on ms alone, so the searches work it out once per
// ms instead of once per output divider and ms.
ClockTreeModel::NsWindows ClockTreeModel::nsWindows(double in, int minMs, int maxMs) const
{
    // Indexed by ms itself, so only entries minMs..maxMs are filled and read.
    NsWindows windows{};
    for (int ms = minMs; ms <= maxMs; ++ms)
        validNsRange(in, ms, windows[ms].maxNs, windows[ms].minNs);
    return windows;
}

void ClockTreeModel::searchPllForSclk(double in)
{
    const bool fpFu = SeriesGroups::PllFpFuGroup.contains(seriesIndex);
    const bool half = SeriesGroups::HalfSclkGroup.contains(seriesIndex);
    // The request is capped at maxSclk() first, then doubled in HalfSclkGroup because the PLL runs
    // at twice SCLK there. Example: a 250 MHz request with a 200 MHz maximum aims at 200, or 400
    // in HalfSclkGroup.
    double target = sclkMhz > maxSclk() ? maxSclk() : sclkMhz;
    if (half)
        target *= 2;
    // With the output limit, a target at the limit never settles on an over-limit output while
    // some combination stays within it.
    LimitedFit fit(target, pllOutputLimit());

    int maxMs = 0;
    int minMs = 0;
    validMsRange(in, maxMs, minMs);
    const NsWindows windows = nsWindows(in, minMs, maxMs);
    const int *dividers = fpFu ? kFpDividers : kFrDividers;
    const int count = fpFu ? int(std::size(kFpDividers)) : int(std::size(kFrDividers));
    // Largest divider first; with strict improvement, ties go to the largest
    // divider, then the smallest ms, then the smallest ns.
    for (int i = count - 1; i >= 0; --i) {
        // Every divider, ms and ns in the window is offered, so the cost is the divider count
        // times the sum of the ns window sizes.
        const int d = dividers[i];
        for (int ms = minMs; ms <= maxMs; ++ms) {
            for (int ns = windows[ms].minNs; ns <= windows[ms].maxNs; ++ns)
                fit.offer(ns * in / (ms * d), ms, ns, d);
        }
    }

    // The chosen factors are written back and SCLK is recomputed from them, so sclkMhz shows what
    // the chip will make, not the request.
    const LimitedFit::Factors &best = fit.best();
    pllMs = best.ms;
    pllNs = best.ns;
    // The unused divider of the pair is set to 0, which the name mappers then map to their
    // fallback entry.
    pllFp = fpFu ? best.div : 0;
    pllFr = fpFu ? 0 : best.div;
    pllMhz = best.ns * in / (best.ms * best.div);
    sclkMhz = half ? pllMhz * 0.5 : pllMhz;
}

void ClockTreeModel::searchPllForUsb(double in)
{
    const bool fpFu = SeriesGroups::PllFpFuGroup.contains(seriesIndex);
    const bool half = SeriesGroups::HalfSclkGroup.contains(seriesIndex);

    // When SCLK does not come from the PLL, the divider search aims at 192 MHz; sclkTarget steers
    // only the PllFpFuGroup branch.
    double sclkTarget = 192.0;
    if (sclkSource == 1)
        sclkTarget = sclkMhz > maxSclk() ? maxSclk() : sclkMhz;
    if (half)
        sclkTarget *= 2;
    // In the fp/fu group the USB clock is the VCO over pllFu, elsewhere the
    // PLL output over usbDiv: aim at the frequency that gives 48 MHz.
    const double usbTarget = std::trunc(fpFu ? pllFu * 48.0 : usbDiv * 48.0);

    // The USB target is 48 MHz times the USB divider, truncated: pllFu 18 gives a VCO target of
    // 864 MHz, usbDiv 1.5 a PLL output target of 72 MHz.
    double bestUsbError = kNoMatchError;
    int bestMs = 0;
    int bestNs = 0;
    int bestDiv = 0;

    int maxMs = 0;
    int minMs = 0;
    validMsRange(in, maxMs, minMs);

    if (fpFu) {
        // First the VCO for USB: smallest ms, then largest ns on ties.
        for (int ms = minMs; ms <= maxMs; ++ms) {
            int maxNs = 0;
            int minNs = 0;
            validNsRange(in, ms, maxNs, minNs);
            // Example at 8 MHz with the 960 MHz ceiling: ms 1 tries ns 120 down to 63 and hits 108
            // (864 MHz) exactly; ms 2, ns 216 ties and does not replace it, so the smallest ms
            // wins.
            for (int ns = maxNs; ns >= minNs; --ns) {
                const double error = std::fabs(ns * in / ms - usbTarget);
                if (error < bestUsbError) {
                    bestUsbError = error;
                    bestMs = ms;
                    bestNs = ns;
                }
            }
        }
        // Then the output divider nearest the SCLK target, largest first.
        // When it makes SCLK, it stays within the series' limit wherever a
        // divider can.
        LimitedFit fit(sclkTarget, sclkSource == 1 ? pllOutputLimit() : std::numeric_limits<double>::infinity());
        // The VCO is fixed now; only fp varies. Example: 864 MHz against 192 MHz gives fp 4 (216,
        // off by 24) over fp 6 (144, off by 48).
        for (int i = int(std::size(kFpDividers)) - 1; i >= 0; --i) {
            const int fp = kFpDividers[i];
            fit.offer(bestNs * in / (bestMs * fp), bestMs, bestNs, fp);
        }
        // When SCLK is not from the PLL the limit is infinite, so every offer counts as within and
        // the nearest divider simply wins.
        bestDiv = fit.best().div;
    } else {
        const NsWindows windows = nsWindows(in, minMs, maxMs);
        // Outside PllFpFuGroup one pass picks divider, ms and ns together for the USB target
        // alone; ties go to the largest divider, then the smallest ms and ns.
        for (int i = int(std::size(kFrDividers)) - 1; i >= 0; --i) {
            const int fr = kFrDividers[i];
            for (int ms = minMs; ms <= maxMs; ++ms) {
                for (int ns = windows[ms].minNs; ns <= windows[ms].maxNs; ++ns) {
                    const double error = std::fabs(ns * in / (ms * fr) - usbTarget);
                    if (error < bestUsbError) {
                        bestUsbError = error;
                        bestMs = ms;
                        bestNs = ns;
                        bestDiv = fr;
                    }
                }
            }
        }
    }

    // The pair is stored as in searchPllForSclk: the divider of the other kind is zeroed.
    pllFp = fpFu ? bestDiv : 0;
    pllMs = bestMs;
    pllNs = bestNs;
    pllFr = fpFu ? 0 : bestDiv;
    pllMhz = bestNs * in / (bestMs * bestDiv);
    // SCLK follows the new PLL output only where it comes from the PLL; an oscillator-driven SCLK
    // is not changed.
    if (sclkSource == 1)
        sclkMhz = half ? pllMhz * 0.5 : pllMhz;
}

void ClockTreeModel::recomputeFromPll()
{
    if (sclkSource == 1) {
        const double in = pllInputFrequency();
        // Flexible mode searches ms, ns and divider; fixed mode fits the multiplier below.
        if (pllFlexibleMode != 0) {
            searchPllForSclk(in);
        } else {
            // The multiplier is fitted in whole kHz; the output is what the
            // chip makes of the exact input, as every recompute has it, so
            // that a second fit or a reopened design shows the same clock.
            const qint64 inK = wholePart(in * 1000.0);
            // Example: 8 MHz input and a 72 MHz request give inK 8000 and sK 72000, hence
            // multiplier 9 and 72 MHz.
            const qint64 sK = wholePart(sclkMhz * 1000.0);
            pllMult = fitMultiplier(sK, inK);
            // Rounding up must not carry a target within the series' limit
            // past it: the nearest multiplier below the limit is taken then.
            const int limit = maxSclk();
            // Example with a 70 MHz limit: 8 MHz input and a 70 MHz request round 8.75 + 0.5 to 9
            // (72 MHz), which is lowered to 8 (64 MHz). A request above the limit keeps its
            // rounded multiplier.
            if (sK <= static_cast<qint64>(limit) * 1000) {
                while (pllMult > kMultMin && pllMult * in > limit)
                    --pllMult;
            }
            computePllOutput();
            sclkMhz = pllMhz;
        }
    }

    // Buses are recomputed even when SCLK does not come from the PLL.
    computeBuses();

    if (isUsbSkipped())
        return;
    // isUsbSkipped() ignores usbFromHick on index 2, so a HICK-fed USB there is left untouched
    // here.
    if (seriesIndex == 2 && usbFromHick != 0)
        return;

    if (SeriesGroups::HalfSclkGroup.contains(seriesIndex)) {
        // SCLK is half the PLL output here, so the PLL clock is 2 * SCLK. Example: SCLK 96 gives
        // 192, a multiple of 48, so usbDiv 4 and USB 48 MHz. SCLK 100 keeps the earlier usbDiv,
        // bounded to 2..8.
        const qint64 s = 2 * wholePart(sclkMhz);
        if (s % 48 == 0)
            usbDiv = s / 48.0;
        usbDiv = qBound(2.0, usbDiv, 8.0);
        usbMhz = sclkMhz * 2 / usbDiv;
    } else if (SeriesGroups::PllFpFuGroup.contains(seriesIndex)) {
        // pllFp * SCLK is the VCO here. Example: SCLK 240 with pllFp 4 gives 960, so pllFu 20 and
        // USB 48 MHz; a VCO that is no multiple of 48 keeps the earlier pllFu, bounded to 11..20.
        const qint64 s = wholePart(sclkMhz) * pllFp;
        if (s % 48 == 0)
            pllFu = clampToInt(s / 48, 11, 20);
        pllFu = qBound(11, pllFu, 20);
        // There is no divider 15, 17 or 19: take the next one up.
        if (pllFu == 15 || pllFu == 17 || pllFu == 19)
            ++pllFu;
        usbMhz = pllFp * sclkMhz / pllFu;
    } else {
        // A multiple of 24 gives a half-step divider: SCLK 72 gives 1.5 and SCLK 48 gives 1, both
        // making 48 MHz. The bound is 1..4, or 1..7 in WideUsbDividerGroup.
        const qint64 s = wholePart(sclkMhz);
        if (s % 24 == 0)
            usbDiv = s / 48.0;
        const double maxDiv = SeriesGroups::WideUsbDividerGroup.contains(seriesIndex) ? 7.0 : 4.0;
        usbDiv = qBound(1.0, usbDiv, maxDiv);
        usbMhz = sclkMhz / usbDiv;
    }
}

void ClockTreeModel::recomputeUsb()
{
    // Nothing is searched while USB is off or HICK-fed, so the PLL factors keep their values then.
    if (isUsbSkipped())
        return;

    const double in = pllInputFrequency();
    if (pllFlexibleMode != 0) {
        searchPllForUsb(in);
    } else {
        const qint64 inK = wholePart(in * 1000.0);
        // Example: usbDiv 1.5 aims at 72000 kHz; with an 8 MHz input the multiplier becomes 9 and
        // USB 72 / 1.5 = 48 MHz.
        const qint64 uK = wholePart(usbDiv * 48.0 * 1000.0);
        pllMult = fitMultiplier(uK, inK);
        computePllOutput();
    }

    // Same formulas as in recompute(): in PllFpFuGroup pllFp * pllMhz is the VCO, divided by
    // pllFu.
    if (SeriesGroups::PllFpFuGroup.contains(seriesIndex))
        usbMhz = pllFp * pllMhz / pllFu;
    else
        usbMhz = pllMhz / usbDiv;
}

bool ClockTreeModel::fixPllMs(int ms, int &suggested) const
{
    // suggested is 1 whenever nothing better is found, including an ms outside 1..15 and an input
    // too slow for any ms.
    suggested = kMsFirst;
    const double in = pllInputFrequency();
    const double r = in / ms;
    if (r >= kMsInputMin && r <= kMsInputMax)
        return true;
    if (ms < kMsFirst || ms > kMsLast)
        return false;
    if (r < kMsInputMin) {
        // ms is too large: walk down to the first ms whose quotient reaches 2 MHz. Example: 8 MHz
        // with ms 5 gives 1.6 MHz; the walk stops at 4 (2 MHz).
        for (int m = ms; m >= kMsFirst; --m) {
            if (in / m >= kMsInputMin) {
                suggested = m;
                break;
            }
        }
    } else if (r > kMsInputMax) {
        // ms is too small: walk up until the quotient drops to 16 MHz. Example: 25 MHz with ms 1
        // suggests 2 (12.5 MHz).
        for (int m = ms; m <= kMsLast; ++m) {
            if (in / m <= kMsInputMax) {
                suggested = m;
                break;
            }
        }
    }
    return false;
}

bool ClockTreeModel::fixPllNs(int ns, int ms, int &suggested) const
{
    // suggested is 31 whenever nothing better is found, including an ns outside 31..500.
    suggested = kNsFirst;
    const double in = pllInputFrequency();
    // The check uses the series' ceiling alone, without the kVcoMaxWithUsb ceiling that
    // validNsRange applies while USB is fed.
    const double vcoMax = SeriesGroups::Vco1200Group.contains(seriesIndex) ? kVcoMaxWide : kVcoMax;
    const double vco = ns * in / ms;
    if (vco >= kVcoMin && vco <= vcoMax)
        return true;
    if (ns < kNsFirst || ns > kNsLast)
        return false;
    // Example: 8 MHz, ms 1 and ns 50 give a 400 MHz VCO; the walk up stops at ns 63 (504 MHz).
    if (vco < kVcoMin) {
        for (int n = ns; n <= kNsLast; ++n) {
            if (n * in / ms >= kVcoMin) {
                suggested = n;
                break;
            }
        }
    } else if (vco > vcoMax) {
        for (int n = ns; n >= kNsFirst; --n) {
            if (n * in / ms <= vcoMax) {
                suggested = n;
                break;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Value-to-name mappers

QString ClockTreeModel::adcClockSourceName() const
{
    // Each source mapper uses nameForCode, so an unknown code names entry 0.
    return nameForCode(RegisterNameTables::adcClockSourceNames, adcClockSource);
}

QString ClockTreeModel::canClockSourceName(int source) const
{
    const QStringList &names = RegisterNameTables::canClockSourceNames;
    // Code 1 maps to entry 3 on the three-CAN series and to entry 1 elsewhere; every code other
    // than 1 and 2 gives entry 0.
    if (source == 1)
        return SeriesGroups::ThreeCanGroup.contains(seriesIndex) ? names.at(3) : names.at(1);
    if (source == 2)
        return names.at(2);
    return names.at(0);
}

QString ClockTreeModel::clkout1SourceName() const
{
    return nameForCode(RegisterNameTables::clkout1SourceNames, clkout1Source);
}

QString ClockTreeModel::clkout2SourceName() const
{
    return nameForCode(RegisterNameTables::clkout2SourceNames, clkout2Source);
}

QString ClockTreeModel::clkoutSourceName() const
{
    return nameForCode(RegisterNameTables::clkoutSourceNames, clkoutSource);
}

QString ClockTreeModel::i2cClockSourceName() const
{
    return nameForCode(RegisterNameTables::i2cClockSourceNames, i2c1ClockSource);
}

QString ClockTreeModel::i2sf5ClockSourceName() const
{
    return nameForCode(RegisterNameTables::i2sf5ClockSourceNames, i2sf5ClockSource);
}

QString ClockTreeModel::usart1ClockSourceName() const
{
    return nameForCode(RegisterNameTables::usartClockSourceNames, usart1ClockSource);
}

QString ClockTreeModel::usart2ClockSourceName() const
{
    return nameForCode(RegisterNameTables::usartClockSourceNames, usart2ClockSource);
}

QString ClockTreeModel::usart3ClockSourceName() const
{
    return nameForCode(RegisterNameTables::usartClockSourceNames, usart3ClockSource);
}

QString ClockTreeModel::adcDivName() const
{
    return nameForValue(RegisterNameTables::adcDivNames, adcDiv);
}

QString ClockTreeModel::ahbDivName() const
{
    return nameForValue(RegisterNameTables::ahbDivNames, ahbDiv);
}

QString ClockTreeModel::apb1DivName() const
{
    return nameForValue(RegisterNameTables::apb1DivNames, apb1Div);
}

QString ClockTreeModel::apb2DivName() const
{
    return nameForValue(RegisterNameTables::apb2DivNames, apb2Div);
}

QString ClockTreeModel::apb3DivName() const
{
    return nameForValue(RegisterNameTables::apb3DivNames, apb3Div);
}

QString ClockTreeModel::clkoutDiv1Name(int div) const
{
    return nameForValue(RegisterNameTables::clkoutDiv1Names, div);
}

QString ClockTreeModel::clkoutDiv2Name(int div) const
{
    return nameForValue(RegisterNameTables::clkoutDiv2Names, div);
}

QString ClockTreeModel::clkoutDivName(int div) const
{
    return nameForValue(RegisterNameTables::clkoutDivNames, div);
}

QString ClockTreeModel::hextSclkDivName() const
{
    return nameForValue(RegisterNameTables::hextSclkDivNames, hextDiv);
}

QString ClockTreeModel::hickSclkDivName() const
{
    return nameForValue(RegisterNameTables::hickSclkDivNames, hickDiv);
}

QString ClockTreeModel::rtcHextDivName() const
{
    // The table covers 2..31; anything else is clamped into it rather than
    // read outside it.
    const QStringList &names = RegisterNameTables::ertcHextDivNames;
    // Example: rtcHextDiv 2 gives entry 0, and 40 gives the last entry.
    return names.at(qBound(0, rtcHextDiv - 2, names.size() - 1));
}

QString ClockTreeModel::usbDivName() const
{
    const QStringList &names = RegisterNameTables::usbDivNames;
    if (usbDisabled != 0 || usbFromHick != 0 || SeriesGroups::NoUsbGroup.contains(seriesIndex))
        return names.first();
    // Entry k is the divider 1.0 + 0.5 k; only an exact value has its own name.
    for (int k = 0; k < names.size(); ++k) {
        // Exact floating-point match: usbDiv 1.5 gives entry 1, while a divider off the half-step
        // grid falls back to entry 0.
        if (usbDiv == 1.0 + 0.5 * k)
            return names.at(k);
    }
    return names.first();
}

bool ClockTreeModel::pllInFlexibleUse() const
{
    // The flexible-mode factor names apply only while the PLL actually runs in flexible mode;
    // otherwise they fall back to their first entries.
    return pllFlexibleMode == 1 && isPllUsed();
}

QString ClockTreeModel::pllSourceName() const
{
    const QStringList &names = RegisterNameTables::pllSourceNames;
    // Entry 0 covers an unused PLL, an undivided HEXT and a direct-input series; entry 1 is the
    // divided HEXT and entry 2 the HICK.
    if (!isPllUsed())
        return names.at(0);
    if (pllSource != 0)
        return names.at(2);
    if (SeriesGroups::DirectPllInputGroup.contains(seriesIndex))
        return names.at(0);
    if (pllHextDivEnabled != 0)
        return names.at(1);
    return names.at(0);
}

QString ClockTreeModel::pllFpName() const
{
    // Entry 0 (/1) is also the fallback, so a value without a name maps there.
    if (!pllInFlexibleUse())
        return RegisterNameTables::pllFpNames.first();
    return nameForValue(RegisterNameTables::pllFpNames, pllFp);
}

QString ClockTreeModel::pllFrName() const
{
    if (!pllInFlexibleUse())
        return RegisterNameTables::pllFrNames.first();
    return nameForValue(RegisterNameTables::pllFrNames, pllFr);
}

QString ClockTreeModel::pllFuName() const
{
    if (!pllInFlexibleUse())
        return RegisterNameTables::pllFuNames.first();
    return nameForValue(RegisterNameTables::pllFuNames, pllFu);
}

QString ClockTreeModel::pllMsText() const
{
    // Outside flexible use these show the lowest legal ms and ns, the same as kMsFirst and
    // kNsFirst.
    return pllInFlexibleUse() ? QString::number(pllMs) : QStringLiteral("1");
}

QString ClockTreeModel::pllNsText() const
{
    return pllInFlexibleUse() ? QString::number(pllNs) : QStringLiteral("31");
}

QString ClockTreeModel::pllMultName() const
{
    // A multiplier name exists only for a used PLL in fixed mode; otherwise the result is empty.
    if (isPllUsed() && pllFlexibleMode == 0)
        return RegisterNameTables::pllMultPrefix.first() + QString::number(pllMult);
    return QString();
}

QString ClockTreeModel::pllOutputRangeName() const
{
    if (!isPllUsed())
        return QString();
    // Entry 1 for a PLL output above 72 MHz, entry 0 up to and including 72.
    return RegisterNameTables::pllOutputRangeNames.at(pllMhz > 72.0 ? 1 : 0);
}

QString ClockTreeModel::hextDivName() const
{
    if (!isHextDivUsed())
        return QString();
    return RegisterNameTables::hextDivPrefix.first() + QString::number(hextDiv);
}

QString ClockTreeModel::flashWaitCycleName() const
{
    // The first bound not below SCLK picks the entry. Example: 100 MHz gives entry 3 (bound 128),
    // and anything above 216 gives entry 7.
    static const double upperBounds[] = {32, 64, 96, 128, 160, 192, 216};
    const QStringList &names = RegisterNameTables::flashWaitCycleNames;
    for (int i = 0; i < int(std::size(upperBounds)); ++i) {
        if (sclkMhz <= upperBounds[i])
            return names.at(i);
    }
    return names.at(7);
}

QString ClockTreeModel::flashClockDivName() const
{
    // Entry 1 only above 208 MHz.
    return RegisterNameTables::flashClockDivNames.at(sclkMhz > 208.0 ? 1 : 0);
}

QString ClockTreeModel::ldoOutputName() const
{
    const QStringList &names = RegisterNameTables::ldoOutputNames;
    const QString &v13 = names.at(0);
    const QString &v12 = names.at(1);
    const QString &v11 = names.at(2);
    const int s = seriesIndex;
    const double f = sclkMhz;

    // Per series: SCLK above which the core needs 1.3 V and 1.2 V.
    struct LdoSteps {
        SeriesIndexSet series;
        double above13;
        double above12;
    };
    // Each row: above above13 gives 1.3 V, above above12 gives 1.2 V, else 1.1 V. Example: series
    // 19 at 150 MHz gives 1.2 V.
    static const LdoSteps steps[] = {
        {SeriesIndexSet{13, 14}, 240, 144},
        {SeriesIndexSet{18, 29}, 120, 64},
        {SeriesIndexSet{19, 20, 30}, 192, 108},
        {SeriesIndexSet{21, 22, 23}, 160, 108},
    };
    for (const LdoSteps &step : steps) {
        if (step.series.contains(s))
            return f > step.above13 ? v13 : (f > step.above12 ? v12 : v11);
    }
    // Index 16 only switches between 1.2 V and 1.1 V at 32 MHz.
    if (s == 16)
        return f > 32 ? v12 : v11;
    // The single-CAN series take 1.3 V only in the band above 150 up to 180 MHz; a series listed
    // nowhere gets an empty name.
    if (SeriesGroups::SingleCanGroup.contains(s))
        return (f > 150 && f <= 180) ? v13 : v12;
    return QString();
}

namespace {
// Clock-out pin codes: 0 none, 1 PA8, 2 PA9, 3 PB13, 4 PC9, 5 PF2, 6 PE4.
// Pin number within its port; none gives pin 0.
int clkoutPinNumber(int pin)
{
    // Indexed by pin code, matching the code list above: PA8 is 8, PC9 is 9.
    static const int numbers[] = {0, 8, 9, 13, 9, 2, 4};
    return (pin >= 1 && pin <= 6) ? numbers[pin] : 0;
}

// Port as a position in the GPIO port tables; none gives port A.
int clkoutPortIndex(int pin)
{
    // Port positions with A as 0: PB13 gives 1, PC9 2, PE4 4 and PF2 5.
    static const int ports[] = {0, 0, 0, 1, 2, 5, 4};
    return (pin >= 1 && pin <= 6) ? ports[pin] : 0;
}
} // namespace

QString ClockTreeModel::clkoutPinName() const
{
    return RegisterNameTables::gpioPinNames.at(clkoutPinNumber(clkoutPin));
}

QString ClockTreeModel::clkoutPinSourceName() const
{
    return RegisterNameTables::gpioPinSourceNames.at(clkoutPinNumber(clkoutPin));
}

QString ClockTreeModel::clkoutGpioPortName() const
{
    return RegisterNameTables::gpioPortNames.at(clkoutPortIndex(clkoutPin));
}

QString ClockTreeModel::clkoutGpioClockName() const
{
    return RegisterNameTables::gpioPeriphClockNames.at(clkoutPortIndex(clkoutPin));
}

QString ClockTreeModel::clkoutMuxName() const
{
    const QStringList &mux = RegisterNameTables::gpioMuxNames;
    const int s = seriesIndex;
    // Only these series and pins take a non-default alternate function; every other case uses mux
    // entry 0.
    if (s == 9 && clkoutPin == 2)
        return mux.at(5);
    if (s == 15 || s == 16) {
        if (clkoutPin == 2)
            return mux.at(5);
        if (clkoutPin == 3)
            return mux.at(3);
    }
    return mux.at(0);
}

QString ClockTreeModel::clkout1PinName() const
{
    const QStringList &pins = RegisterNameTables::gpioPinNames;
    // clkout1 pin code 1 is pin 8 of port position 0, and code 2 is pin 4 of port position 4; any
    // other code gives entry 0.
    if (clkout1Pin == 1)
        return pins.at(8);
    if (clkout1Pin == 2)
        return pins.at(4);
    return pins.at(0);
}

QString ClockTreeModel::clkout1PinSourceName() const
{
    const QStringList &pins = RegisterNameTables::gpioPinSourceNames;
    if (clkout1Pin == 1)
        return pins.at(8);
    if (clkout1Pin == 2)
        return pins.at(4);
    return pins.at(0);
}

QString ClockTreeModel::clkout1GpioPortName() const
{
    // Port position 4 goes with clkout1 pin code 2, and position 0 with every other code.
    return RegisterNameTables::gpioPortNames.at(clkout1Pin == 2 ? 4 : 0);
}

QString ClockTreeModel::clkout1GpioClockName() const
{
    return RegisterNameTables::gpioPeriphClockNames.at(clkout1Pin == 2 ? 4 : 0);
}

QString ClockTreeModel::clkout1MuxName() const
{
    return RegisterNameTables::gpioMuxNames.at(0);
}

QString ClockTreeModel::clkoutIndexName(int n) const
{
    // n 2 gives entry 1; any other n gives entry 0.
    return RegisterNameTables::clkoutIndexNamesB.at(n == 2 ? 1 : 0);
}

namespace {
const char *const kClkoutPinNames[] = {"PA8", "PA9", "PB13", "PC9", "PF2", "PE4"};
}

int ClockTreeModel::pinIndexFromName(const QString &name)
{
    // The table is in pin code order, so the returned code is the position plus one; an unknown
    // name or "NONE" gives 0.
    for (int i = 0; i < int(std::size(kClkoutPinNames)); ++i) {
        if (name == QLatin1String(kClkoutPinNames[i]))
            return i + 1;
    }
    return 0;
}

QString ClockTreeModel::pinNameFromIndex(int index)
{
    // Inverse of pinIndexFromName: codes 1..6 give their name and anything else "NONE", which maps
    // back to 0.
    if (index >= 1 && index <= int(std::size(kClkoutPinNames)))
        return QString::fromLatin1(kClkoutPinNames[index - 1]);
    return QStringLiteral("NONE");
}

// ---------------------------------------------------------------------------
// Code generator

bool ClockTreeModel::writeSourceFiles(const QString &incDir, const QString &srcDir, const QString &stem,
                                      QString *failedPath, bool *failedWaiting)
{
    // A fresh SourceGenerator is built on this model for each call; failedPath and failedWaiting
    // are passed through to it unchanged.
    return SourceGenerator(*this).writeSourceFiles(incDir, srcDir, stem, failedPath, failedWaiting);
}

bool ClockTreeModel::findUnwritableClock(QString *name, double *mhz) const
{
    // Delegated to SourceGenerator, which reads this model without changing it.
    return SourceGenerator::findUnwritableClock(*this, name, mhz);
}

void ClockTreeModel::askReplaceFile(const QString &fileName, bool &replace, bool &applyToAll)
{
    // Delegated to a fresh SourceGenerator on this model; replace and applyToAll are passed
    // through by reference for it to set.
    SourceGenerator(*this).askReplaceFile(fileName, replace, applyToAll);
}
