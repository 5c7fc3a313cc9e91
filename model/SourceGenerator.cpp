/*
 * Fills text templates from a ClockTreeModel and writes four files from them: a clock source file,
 * a main program, a clock header copied as read, and a configuration header whose HEXT_VALUE
 * define is rewritten. The clock source and main templates each run through a chain of processors
 * chosen by the series index. Each processor edits the whole text in place through TemplateMarkup,
 * keeping, dropping or rewriting named sections and library calls. A processor returns false when
 * the template lacks what it needs, and that abandons the generation. writeSourceFiles reads and
 * fills every template, checks the targets, asks about replacements, and only then stages and
 * commits the four files together through StagedFileSet.
 */
#include "SourceGenerator.h"

#include "ClockTreeModel.h"
#include "SeriesGroups.h"
#include "StagedFileSet.h"
#include "TemplateMarkup.h"
#include "UserDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QObject>
#include <QSpacerItem>

#include <cmath>
#include <functional>

// The intermediate texts of a generation, whole files among them: silent
// unless asked for, e.g. QT_LOGGING_RULES="kyto.generator.debug=true".
Q_LOGGING_CATEGORY(lcGenerator, "kyto.generator", QtInfoMsg)

namespace {

using Markup = TemplateMarkup;
using Groups = SeriesGroups;

// The generator's own per-series rules, beside the model's groups.

// crm_pll_config(source, multiplier, output range).
constexpr SeriesIndexSet MultiplierPllSeries{2, 4, 7, 8, 24};
// A choice between the "pll normal" and "pll flexible" sections.
constexpr SeriesIndexSet DualModePllSeries{5, 9, 15, 16, 17};
// "pll normal" is looked for (the templates of 18 and 29 have none; the
// enclosing processor ignores the result).
constexpr SeriesIndexSet PllNormalSectionSeries{5, 9, 15, 16, 17, 18, 29};
// Stepwise start-up from 168 MHz on; HICK reaches SCLK at 8 MHz only; USB
// is switched only on and off; no clock-out divider.
constexpr SeriesIndexSet R620Series{2};
// Series whose clock source chain runs fillFlashClockDivider, which rewrites
// flash_clock_divider_set; for any other series that step changes nothing and passes.
constexpr SeriesIndexSet FlashClockDividerSeries{13, 14};
// Series whose clock-output pin also gets its gpio_pin_mux_config call rewritten, through
// ClockOutPin::multiplexed in fillClkoutFunction.
constexpr SeriesIndexSet ClockOutMuxSeries{9, 13, 14, 16, 18, 19, 20, 21, 22, 23, 25, 26, 29, 30};
// Series whose "rtc hext" block has its crm_ertc_clock_select argument rewritten with the model's
// RTC HEXT divider name; elsewhere that call stays as the template has it.
constexpr SeriesIndexSet ErtcHextDivSeries{13, 14, 18, 19, 20, 21, 22, 23, 25, 26, 29, 30};
// Series whose main program carries mx_i2c_clock_init, and the only ones for which fillI2cFunction
// accepts an enabled I2C1.
constexpr SeriesIndexSet I2cSeries{16, 18, 29};
// Series with a USART function and an mx_usart_clock_init call; also the only ones where a USART
// clock source of 3 makes LEXT count as used.
constexpr SeriesIndexSet UsartSeries{16, 18, 29};
// The USART series that also handle USART3; series 16 handles USART1 and USART2 only.
constexpr SeriesIndexSet ThreeUsartSeries{18, 29};
// Series whose main program has an ADC init call. Series 30 has no ADC
// controls, so asking its template for a call that is always removed would
// only force dead text into it.
constexpr SeriesIndexSet AdcInitCallSeries =
    SeriesIndexSet{13, 14, 19, 20, 21, 22, 23, 25, 26, 30}.complement();
// CAN source 1 feeds CAN from the PLL's U output (PLLU).
constexpr SeriesIndexSet PlluCanSeries = Groups::ThreeCanGroup;
// The configuration header template defines HEXT_VALUE as 12 MHz.
constexpr SeriesIndexSet Hext12MhzSeries{19, 20, 30};
// Comment: SCLK from HEXT through the HEXT-to-SCLK divider.
constexpr SeriesIndexSet CommentHextDivSeries{18, 19, 20, 21, 22, 23, 29, 30};
// Comment, multiplier mode: the HICK reaches the PLL as HICK/6 (else /12,
// series 2 /2).
constexpr SeriesIndexSet CommentMultiplierHickSixthSeries{13, 14};
// Comment: no PLL output range line (multiplier mode).
constexpr SeriesIndexSet NoPllRangeSeries{5, 9, 15, 16, 17, 18, 29};
// Comment: flash wait states (multiplier mode).
constexpr SeriesIndexSet FlashWaitCommentSeries{5, 9, 15, 16, 17};

// One bare identifier as a call's argument, captured.
const QString Word = QStringLiteral("(\\w+)");
// An identifier that may have spaces or line ends before it, as in "crm_ahb_div_set( X)", captured
// with that whitespace.
const QString SpacedWord = QStringLiteral("(\\s*\\w+)");

// Far beyond any clock, and far below where the Hz would overflow qRound64;
// also false for nan and inf.
bool convertibleMhz(double mhz)
{
    // The bound, 1e9 MHz, is 1e15 Hz, well inside the range of a qint64.
    return qAbs(mhz) <= 1.0e9;
}

// Line ends go out as CR LF on every platform.
QByteArray toCrLf(QString text)
{
    // Bare CR is removed first so that LF, CR LF and mixed endings all come out alike: "a CR LF b
    // LF" becomes "a LF b LF" and then "a CR LF b CR LF".
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toUtf8();
}

// "mx_xxx_init();" with all line ends after it and the next line's indent.
bool removeInitCall(QString &text, const QString &function, bool remove)
{
    // The pattern takes the call, its empty parentheses, the semicolon, every following LF and the
    // whitespace before the next statement. So removing mx_rtc_clock_init from "
    // mx_rtc_clock_init();" followed by a blank line and "  mx_adc_clock_init();" leaves "
    // mx_adc_clock_init();" with a single indent. The result tells whether the call was present,
    // even when it is kept, so callers can insist on it.
    QRegExp rx(QRegExp::escape(function) + QStringLiteral("\\(\\s*\\);\n+\\s*"));
    if (rx.indexIn(text) < 0)
        return false;
    if (remove)
        Markup::replaceAll(text, rx, QString());
    return true;
}

} // namespace

// Templates are read from the Qt resource path ":/image/" unless setTemplatePrefix changes it. The
// model is held by reference and must outlive the generator.
SourceGenerator::SourceGenerator(ClockTreeModel &model)
    : m_model(model)
    , m_templatePrefix(QStringLiteral(":/image/"))
{
}

void SourceGenerator::setTemplatePrefix(const QString &prefix)
{
    // The prefix is joined to the template name with no separator, so a folder prefix needs its
    // trailing slash.
    m_templatePrefix = prefix;
}

// ---------------------------------------------------------------------------
// Files

bool SourceGenerator::writeSourceFiles(const QString &incDir, const QString &srcDir, const QString &stem,
                                       QString *failedPath, bool *failedWaiting)
{
    // failedWaiting is reset at once. failedPath is written only when a target is refused or
    // staging or commit fails. A false return for a bad clock, a missing or broken template, or a
    // refusal leaves failedPath untouched. Either pointer may be null.
    if (failedWaiting)
        *failedWaiting = false;
    // Whatever the caller checked, no nan or inf reaches a file. (A zero
    // clock is refused by the pages' road, which names it; models that were
    // never computed still generate here.)
    const ClockTreeModel &m = m_model;
    // Only these five clocks are checked, each by convertibleMhz; a nan sclkMhz ends the run here,
    // before any file or question.
    for (double mhz : {m.hextMhz, m.sclkMhz, m.ahbMhz, m.apb1Mhz, m.apb2Mhz}) {
        if (!convertibleMhz(mhz))
            return false;
    }
    // One target file: which template to read, the folder and name to write it under, and how to
    // fill it. text carries the template and then the filled result from the first loop to the
    // staging loop.
    struct Output {
        QString templateName;
        QString folder;
        QString targetName;
        std::function<bool(QString &)> fill;   // empty: copied as read
        QString text;
    };
    // The clock source file and both headers keep their template's name; the main program is read
    // from stem_main.c but written as main.c.
    const QString clockSource = stem + QStringLiteral("_clock.c");
    const QString clockHeader = stem + QStringLiteral("_clock.h");
    const QString confHeader = stem + QStringLiteral("_conf.h");
    // This order is also the order of the questions and of staging.
    QVector<Output> outputs{
        {clockSource, srcDir, clockSource, [this](QString &t) { return runChain(clockSourceChain(), t); }, {}},
        {clockHeader, incDir, clockHeader, nullptr, {}},
        {stem + QStringLiteral("_main.c"), srcDir, QStringLiteral("main.c"),
         [this](QString &t) { return runChain(mainChain(), t); }, {}},
        {confHeader, incDir, confHeader, [this](QString &t) { return fillHextValueDefine(t); }, {}},
    };

    // A run that was cut off is completed or undone first, so the questions
    // below see the files as they are meant to be.
    StagedFileSet::recover({incDir, srcDir});

    // Everything is read and filled before the first file is touched, so a
    // broken template never leaves a mix of new and old files behind.
    for (Output &out : outputs) {
        // A template that cannot be opened ends the run with false and names no path.
        if (!readTemplate(out.templateName, out.text))
            return false;
        // Processors edit out.text in place; a false from any of them stops the run before
        // anything is written.
        if (out.fill && !out.fill(out.text))
            return false;
    }

    // A target that nothing can replace (a folder, a read-only file) is named
    // instead of being offered for replacement.
    for (const Output &out : outputs) {
        // Built the same way in each of the three loops below, for example srcDir "/p/src" and
        // "main.c" give "/p/src/main.c".
        const QString target = out.folder + QLatin1Char('/') + out.targetName;
        if (!StagedFileSet::isReplaceable(target)) {
            if (failedPath)
                *failedPath = target;
            return false;
        }
    }

    // Every question comes before the first write, so a No leaves the folder
    // as it was. The remembered "for the next conflicts" only pre-checks the
    // box; the questions are skipped only after a Yes with the box checked
    // in this run.
    bool replaceAllThisRun = false;
    for (const Output &out : outputs) {
        const QString target = out.folder + QLatin1Char('/') + out.targetName;
        // A question is asked only when interactiveGenerate is 1 and the target already exists;
        // any other value replaces existing files without asking.
        if (m_model.interactiveGenerate == 1 && !replaceAllThisRun && QFileInfo::exists(target)) {
            bool replace = false;
            bool applyToAll = m_model.applyToAllConflicts;
            // The remembered choice goes in and the answer comes back. It is stored in the model
            // even after a Cancel, which clears it.
            askReplaceFile(out.targetName, replace, applyToAll);
            m_model.applyToAllConflicts = applyToAll;
            if (!replace)
                return false;
            // After a Yes with the box checked, the remaining conflicts of this run are replaced
            // without a question.
            replaceAllThisRun = applyToAll;
        }
    }

    // The four files are one generation: written aside and put in place
    // together, so a target that cannot be written or a full disk leaves the
    // earlier generation whole, not a mix of new and old files. The user's
    // other Generate into these folders waits for this one.
    StagedFileSet files({srcDir, incDir});
    // Staging stops at the first file that fails, and commit is tried only when all four were
    // staged.
    bool written = true;
    for (const Output &out : outputs) {
        written = files.stage(out.folder + QLatin1Char('/') + out.targetName, toCrLf(out.text));
        if (!written)
            break;
    }
    if (written)
        written = files.commit();
    // Both out values come from the file set and are set only on a false result.
    if (!written && failedPath)
        *failedPath = files.failedPath();
    if (!written && failedWaiting)
        *failedWaiting = files.failedWaiting();
    return written;
}

// Reads the template as UTF-8 from the prefix and name; when the file cannot be opened it returns
// false and leaves text as it was.
bool SourceGenerator::readTemplate(const QString &name, QString &text) const
{
    QFile file(m_templatePrefix + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    file.close();
    // The templates are stored with CR LF; every pattern expects LF alone.
    text.remove(QLatin1Char('\r'));
    return true;
}

// Asks whether one existing file may be replaced, with a check box for the later conflicts.
// replace and applyToAll are in-out: applyToAll gives the box its first state and brings back the
// answer.
void SourceGenerator::askReplaceFile(const QString &fileName, bool &replace, bool &applyToAll)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QObject::tr("warning"));
    // The box's own text stays empty; the question is shown by the label placed in row 0 below.
    box.setText(QString());
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
    QAbstractButton *yes = box.button(QMessageBox::Yes);
    QAbstractButton *cancel = box.button(QMessageBox::Cancel);
    yes->setText(QObject::tr("Yes"));
    cancel->setText(QObject::tr("Cancel"));

    auto *checkBox = new QCheckBox(QObject::tr("Do this for the next conflicts"));
    checkBox->setObjectName(QStringLiteral("applyToAllCheckBox"));
    checkBox->setChecked(applyToAll);
    // Hands the check box to the box (and so to the dialog seam); the box
    // rebuilds its layout here, so the own placement follows afterwards.
    box.setCheckBox(checkBox);

    // Parented to the box, so it is deleted with it.
    auto *label = new QLabel(fileName + QObject::tr(" file already exists. Do you want to replace it? "), &box);
    label->setObjectName(QStringLiteral("replaceFileLabel"));

    // The label, check box, spacers and buttons are moved into rows 0, 1, 3 and 4 only when the
    // box's layout is a QGridLayout. Otherwise they stay where QMessageBox put them, and the label
    // is still a child of the box.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addWidget(label, 0, 1, 1, 4);
        grid->addItem(new QSpacerItem(30, 30, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 1, 1, 4);
        grid->addWidget(checkBox, 3, 0, 1, 4);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 1);
        grid->addWidget(yes, 4, 2);
        grid->addWidget(cancel, 4, 3);
    }

    // The check box belongs to the box, which is still alive here, so its state can be read after
    // the dialog has closed.
    const QMessageBox::StandardButton answer = UserDialogs::exec(box);
    // Any answer other than Yes, such as Cancel, clears both flags, so a refusal never carries the
    // check forward.
    if (answer == QMessageBox::Yes) {
        replace = true;
        applyToAll = checkBox->isChecked();
    } else {
        replace = false;
        applyToAll = false;
    }
}

// ---------------------------------------------------------------------------
// Chains

QVector<SourceGenerator::Processor> SourceGenerator::clockSourceChain() const
{
    using S = SourceGenerator;
    // The clock source steps shared by every series. Each case below adds oscillator and flash
    // steps in front, and removes or inserts some. The order matters because each step sees the
    // text the earlier ones left and runChain stops at the first failure.
    const QVector<Processor> base{
        &S::fillEnablePll, &S::fillAutoStepMode, &S::fillPllSysclock, &S::fillHextSysclock,
        &S::fillHickSysclock, &S::fillPllUsbclock, &S::fillHickUsbclock, &S::fillAhbDiv,
        &S::fillApb1Div, &S::fillApb2Div, &S::fillClockConfigComment,
    };
    // Takes the chain by value and removes every occurrence of each dropped member pointer,
    // keeping the order of the rest.
    auto without = [](QVector<Processor> chain, std::initializer_list<Processor> dropped) {
        for (Processor p : dropped)
            chain.removeAll(p);
        return chain;
    };
    // The extra divider processors run right before the configuration comment.
    auto withBeforeComment = [](QVector<Processor> chain, Processor extra) {
        // Inserts at the index of fillClockConfigComment, so the extra step lands just before it;
        // in base, fillApb3Div ends up between fillApb2Div and the comment.
        chain.insert(chain.indexOf(&S::fillClockConfigComment), extra);
        return chain;
    };
    // The front shared by the cases from 18 to 30 below: flash wait, LDO, HEXT bypass, HEXT and
    // HICK, in that order.
    const QVector<Processor> flashLdoFront{&S::fillFlashPsr, &S::fillLdoVoltage, &S::fillHextBypass,
                                           &S::fillEnableHext, &S::fillEnableHick};

    // An index with no case gets an empty chain, which runChain passes as true, so that series'
    // template is written unfilled.
    switch (m_model.seriesIndex) {
    case 2:
        // Series 2 starts with HEXT, its bypass and HICK, and leaves out auto step mode and the
        // HICK USB step.
        return QVector<Processor>{&S::fillEnableHext, &S::fillHextBypass, &S::fillEnableHick}
               + without(base, {&S::fillAutoStepMode, &S::fillHickUsbclock});
    case 4:
        return QVector<Processor>{&S::fillEnableHext, &S::fillHextBypass, &S::fillEnableHick} + base;
    case 5:
    case 15:
    case 17:
        return QVector<Processor>{&S::fillFlashPsr, &S::fillHextBypass, &S::fillEnableHext, &S::fillEnableHick}
               + base;
    case 7:
    case 8:
    case 24:
        return QVector<Processor>{&S::fillEnableHext, &S::fillHextBypass, &S::fillEnableHick,
                                  &S::fillEnableHextDiv}
               + base;
    case 9:
        return QVector<Processor>{&S::fillFlashPsr, &S::fillHextBypass, &S::fillEnableHext, &S::fillEnableHick}
               + without(base, {&S::fillPllUsbclock, &S::fillHickUsbclock});
    case 13:
    case 14:
        // Series 13 and 14 put the LDO step first and have no flash wait step, but add the flash
        // clock divider before the comment.
        return QVector<Processor>{&S::fillLdoVoltage, &S::fillEnableHext, &S::fillHextBypass, &S::fillEnableHick}
               + withBeforeComment(base, &S::fillFlashClockDivider);
    case 16:
        return QVector<Processor>{&S::fillFlashPsr, &S::fillLdoVoltage, &S::fillHextBypass,
                                  &S::fillEnableHext, &S::fillEnableHick}
               + without(base, {&S::fillAutoStepMode, &S::fillPllUsbclock, &S::fillHickUsbclock});
    case 18:
    case 19:
    case 20:
    case 29:
    case 30:
        // These five series use the shared front and base unchanged.
        return flashLdoFront + base;
    case 21:
    case 22:
    case 23:
        return flashLdoFront + withBeforeComment(base, &S::fillApb3Div);
    case 25:
    case 26:
        // Series 25 and 26 gain the APB3 divider and lose both USB steps.
        return flashLdoFront
               + without(withBeforeComment(base, &S::fillApb3Div), {&S::fillPllUsbclock, &S::fillHickUsbclock});
    default:
        return {};
    }
}

QVector<SourceGenerator::Processor> SourceGenerator::mainChain() const
{
    using S = SourceGenerator;
    const QVector<Processor> oscillators{&S::fillLickFunction, &S::fillLextFunction};
    // Every chain except that of series 13 and 14 starts with the LICK and LEXT functions, the
    // single clock output, the removal of unused init calls and the RTC function, then adds its
    // peripheral steps.
    const QVector<Processor> front =
        oscillators + QVector<Processor>{&S::fillClkoutFunction, &S::removeUnusedInitCalls, &S::fillRtcFunction};

    switch (m_model.seriesIndex) {
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 15:
    case 17:
    case 24:
        return front + QVector<Processor>{&S::fillAdcFunction};
    case 13:
    case 14:
        // Series 13 and 14 fill two clock outputs instead of one and have no ADC step.
        return oscillators
               + QVector<Processor>{&S::fillClkout1Function, &S::fillClkout2Function, &S::removeUnusedInitCalls,
                                    &S::fillRtcFunction};
    case 16:
    case 18:
    case 29:
        return front + QVector<Processor>{&S::fillAdcFunction, &S::fillI2cFunction, &S::fillUsartFunction};
    case 19:
    case 20:
    case 30:
        return front + QVector<Processor>{&S::fillI2sf5Function};
    case 21:
    case 22:
    case 23:
        return front + QVector<Processor>{&S::fillCanFunction, &S::fillI2sf5Function};
    case 25:
    case 26:
        return front + QVector<Processor>{&S::fillCanFunction};
    default:
        return {};
    }
}

// Calls each member-function pointer on this object in order and returns false at the first step
// that fails. The text keeps whatever the earlier steps already changed, and writeSourceFiles then
// discards it.
bool SourceGenerator::runChain(const QVector<Processor> &chain, QString &text)
{
    for (Processor p : chain) {
        if (!(this->*p)(text))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Clock source file: oscillators and PLL

bool SourceGenerator::fillHextBypass(QString &text)
{
    // The bypass block is kept only when HEXT is used at all and its bypass is set; an unused HEXT
    // drops the block whatever hextBypass holds.
    return Markup::keepOrDrop(text, QStringLiteral("hext bypass"), m_model.isHextUsed() && m_model.hextBypass);
}

bool SourceGenerator::fillEnableHext(QString &text)
{
    return Markup::keepOrDrop(text, QStringLiteral("enable hext"), m_model.isHextUsed());
}

bool SourceGenerator::fillEnableHick(QString &text)
{
    return Markup::keepOrDrop(text, QStringLiteral("enable hick"), m_model.isHickUsed());
}

// With the HEXT divider unused the block is dropped and the call is not touched; otherwise
// crm_hext_clock_div_set gets the model's divider name.
bool SourceGenerator::fillEnableHextDiv(QString &text)
{
    const bool used = m_model.isHextDivUsed();
    if (!Markup::keepOrDrop(text, QStringLiteral("enable hextdiv"), used))
        return false;
    if (!used)
        return true;
    return Markup::rewriteCall(text, QStringLiteral("crm_hext_clock_div_set"), SpacedWord,
                               {m_model.hextDivName()});
}

// An unused PLL drops the whole "enable pll" section and none of the three PLL steps run.
// Otherwise they edit a copy of the body, which then replaces the section.
bool SourceGenerator::fillEnablePll(QString &text)
{
    const QString name = QStringLiteral("enable pll");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (!m_model.isPllUsed())
        return Markup::dropSection(text, name);
    // The three steps depend on the series; whichever has nothing to do
    // reports so, and the PLL block is kept all the same.
    fillPllNormal(body);
    fillPllFlexible(body);
    fillPlluDiv(body);
    return Markup::replaceSection(text, name, body);
}

// Three paths by series. Multiplier series have a three-argument crm_pll_config rewritten
// directly. The "pll normal" series keep that section with a two-argument call, or drop it in
// flexible mode. Any other series is left unchanged and passes.
bool SourceGenerator::fillPllNormal(QString &text)
{
    const int series = m_model.seriesIndex;
    const QString config = QStringLiteral("crm_pll_config");
    if (MultiplierPllSeries.contains(series)) {
        return Markup::rewriteCall(text, config, QStringLiteral("(\\w+, \\s*\\w+, \\s*\\w+)"),
                                   {m_model.pllSourceName(), m_model.pllMultName(), m_model.pllOutputRangeName()});
    }
    if (!PllNormalSectionSeries.contains(series))
        return true;

    const QString name = QStringLiteral("pll normal");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    // Any nonzero pllFlexibleMode drops the normal section, while fillPllFlexible keeps its own
    // section only for mode 1.
    if (m_model.pllFlexibleMode != 0)
        return Markup::dropSection(text, name);
    if (!Markup::rewriteCall(body, config, QStringLiteral("(\\w+, \\s*\\w+)"),
                             {m_model.pllSourceName(), m_model.pllMultName()}))
        return false;
    return Markup::replaceSection(text, name, body);
}

// Multiplier series have no flexible form and pass. Dual-mode series keep the "pll flexible"
// section, with crm_pll_config2, only in mode 1. Every other series always rewrites a
// four-argument crm_pll_config; its last argument is FP in the PllFpFuGroup and FR otherwise.
bool SourceGenerator::fillPllFlexible(QString &text)
{
    const int series = m_model.seriesIndex;
    if (MultiplierPllSeries.contains(series))
        return true;

    // Source, then NS and MS as plain numbers, then a post-divider name, as in
    // "crm_pll_config(SRC, 100, 1, FR)"; the template's middle arguments must be digits.
    const QString fourArgs = QStringLiteral("(\\w+, \\s*\\d+, \\s*\\d+,\\s*\\w+)");
    if (DualModePllSeries.contains(series)) {
        const QString name = QStringLiteral("pll flexible");
        QString body;
        if (!Markup::findSection(text, name, &body))
            return false;
        if (m_model.pllFlexibleMode != 1)
            return Markup::dropSection(text, name);
        if (!Markup::rewriteCall(body, QStringLiteral("crm_pll_config2"), fourArgs,
                                 {m_model.pllSourceName(), m_model.pllNsText(), m_model.pllMsText(),
                                  m_model.pllFrName()}))
            return false;
        return Markup::replaceSection(text, name, body);
    }

    // The PllFpFuGroup names the FP post divider here and the others FR, matching the pll_fp or
    // pll_fr that formulaLines writes in the comment.
    const QString postDivider =
        Groups::PllFpFuGroup.contains(series) ? m_model.pllFpName() : m_model.pllFrName();
    return Markup::rewriteCall(text, QStringLiteral("crm_pll_config"), fourArgs,
                               {m_model.pllSourceName(), m_model.pllNsText(), m_model.pllMsText(), postDivider});
}

// Only the PllFpFuGroup has a PLLU divider, and there the call must be in the text. It is
// rewritten only when USB takes its clock from the PLL, or on the PLLU CAN series when some CAN
// source is 1; otherwise it stays as the template has it.
bool SourceGenerator::fillPlluDiv(QString &text)
{
    const int series = m_model.seriesIndex;
    if (!Groups::PllFpFuGroup.contains(series))
        return true;
    const QString function = QStringLiteral("crm_pllu_div_set");
    if (!Markup::containsCall(text, function, Word))
        return false;

    // usbDisabled and usbFromHick both 0 means USB runs from the PLL; fillPllUsbclock uses the
    // same test.
    const bool usbFromPll = m_model.usbDisabled == 0 && m_model.usbFromHick == 0;
    const bool canFromPllu = PlluCanSeries.contains(series)
                             && (m_model.can1ClockSource == 1 || m_model.can2ClockSource == 1
                                 || m_model.can3ClockSource == 1);
    if (usbFromPll || canFromPllu)
        Markup::rewriteCall(text, function, Word, {m_model.pllFuName()});
    return true;
}

// ---------------------------------------------------------------------------
// Clock source file: system clock, USB, dividers

bool SourceGenerator::fillPllSysclock(QString &text)
{
    const QString name = QStringLiteral("pll sysclock");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    // Only sclkSource 1 keeps this section.
    if (m_model.sclkSource != 1)
        return Markup::dropSection(text, name);

    // Series 2 has a pair of alternative sub-sections; both must be present, and exactly one is
    // kept.
    if (R620Series.contains(m_model.seriesIndex)) {
        const QString below = QStringLiteral("sysclock < 168");
        const QString above = QStringLiteral("sysclock >= 168");
        if (!Markup::findSection(body, below) || !Markup::findSection(body, above))
            return false;
        // Written as a negation so that exactly 168.0 and a nan both count as stepwise: 167.9
        // keeps "sysclock < 168", 168.0 keeps "sysclock >= 168".
        const bool stepwise = !(m_model.sclkMhz < 168.0);
        Markup::keepOrDrop(body, below, !stepwise);
        Markup::keepOrDrop(body, above, stepwise);
    }
    return Markup::replaceSection(text, name, body);
}

// Kept only for sclkSource 0. In the FlexibleSclkDividerGroup its crm_hext_sclk_div_set call gets
// the model's divider name, and a missing call is accepted.
bool SourceGenerator::fillHextSysclock(QString &text)
{
    const QString name = QStringLiteral("hext sysclock");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (m_model.sclkSource != 0)
        return Markup::dropSection(text, name);
    if (Groups::FlexibleSclkDividerGroup.contains(m_model.seriesIndex))
        Markup::rewriteCall(body, QStringLiteral("crm_hext_sclk_div_set"), Word, {m_model.hextSclkDivName()});
    return Markup::replaceSection(text, name, body);
}

// Kept only for sclkSource 2. Outside series 2 the "hick48" sub-section must exist and is kept
// only when sclkHick48 is 1. The FlexibleSclkDividerGroup also rewrites the HICK divider call.
bool SourceGenerator::fillHickSysclock(QString &text)
{
    const QString name = QStringLiteral("hick sysclock");
    QString body;
    // The section pattern is matched here directly so that the whole block and its body can be
    // logged; cap(1) is the body the later steps edit.
    QRegExp rx = Markup::sectionPattern(name);
    if (rx.indexIn(text) < 0)
        return false;
    body = rx.cap(1);
    qCDebug(lcGenerator) << "hick sysclock block:" << rx.cap(0);
    qCDebug(lcGenerator) << "hick sysclock body:" << body;
    if (m_model.sclkSource != 2)
        return Markup::dropSection(text, name);

    if (!R620Series.contains(m_model.seriesIndex)) {
        const QString hick48 = QStringLiteral("hick48");
        if (!Markup::findSection(body, hick48))
            return false;
        Markup::keepOrDrop(body, hick48, m_model.sclkHick48 == 1);
    }
    if (Groups::FlexibleSclkDividerGroup.contains(m_model.seriesIndex))
        Markup::rewriteCall(body, QStringLiteral("crm_hick_sclk_div_set"), Word, {m_model.hickSclkDivName()});
    return Markup::replaceSection(text, name, body);
}

bool SourceGenerator::fillAutoStepMode(QString &text)
{
    // The enable and the disable block follow one test: 120 MHz keeps both, and exactly 108 MHz
    // drops both. A missing first block stops the step before the second is looked at.
    const bool keep = m_model.sclkMhz > 108.0;
    return Markup::keepOrDrop(text, QStringLiteral("enable auto step mode"), keep)
           && Markup::keepOrDrop(text, QStringLiteral("disable auto step mode"), keep);
}

bool SourceGenerator::fillHickUsbclock(QString &text)
{
    // Kept only when USB is on and takes its clock from HICK.
    return Markup::keepOrDrop(text, QStringLiteral("hick usbclock"),
                              m_model.usbDisabled == 0 && m_model.usbFromHick == 1);
}

// Decides whether the "pll usbclock" section stays. Series 2 keeps it whenever USB is on. The
// ThreeCanGroup also keeps it when any enabled CAN has source 1. The other series keep it only
// when USB runs from the PLL.
bool SourceGenerator::fillPllUsbclock(QString &text)
{
    const int series = m_model.seriesIndex;
    const QString name = QStringLiteral("pll usbclock");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;

    const bool usbFromPll = m_model.usbDisabled == 0 && m_model.usbFromHick == 0;
    bool keep = usbFromPll;
    if (R620Series.contains(series)) {
        keep = m_model.usbDisabled == 0;
    } else if (Groups::ThreeCanGroup.contains(series)) {
        keep = usbFromPll || (m_model.can1Enabled && m_model.can1ClockSource == 1)
               || (m_model.can2Enabled && m_model.can2ClockSource == 1)
               || (m_model.can3Enabled && m_model.can3ClockSource == 1);
    }
    if (!keep)
        return Markup::dropSection(text, name);

    // In the ThreeCanGroup the section may be kept for CAN alone, so its inner "pllu usbclock"
    // part stays only when USB itself runs from the PLL.
    if (Groups::ThreeCanGroup.contains(series)) {
        const QString pllu = QStringLiteral("pllu usbclock");
        if (!Markup::findSection(body, pllu))
            return false;
        Markup::keepOrDrop(body, pllu, usbFromPll);
        return Markup::replaceSection(text, name, body);
    }
    // Elsewhere the section is kept as it is. The PllFpFuGroup has no USB divider call to fill and
    // stops here; the other series rewrite crm_usb_clock_div_set with the model's name.
    Markup::replaceSection(text, name, body);
    if (Groups::PllFpFuGroup.contains(series))
        return true;
    return Markup::rewriteCall(text, QStringLiteral("crm_usb_clock_div_set"), SpacedWord, {m_model.usbDivName()});
}

bool SourceGenerator::fillAhbDiv(QString &text)
{
    const QString function = QStringLiteral("crm_ahb_div_set");
    QRegExp rx = Markup::callPattern(function, SpacedWord);
    // The call must appear at least once, and only its last occurrence is rewritten; earlier ones
    // stay as written.
    const int last = rx.lastIndexIn(text);
    if (last < 0)
        return false;
    qCDebug(lcGenerator) << "ahb divider head:" << text.left(last);
    qCDebug(lcGenerator) << "ahb divider tail:" << text.mid(last);
    Markup::rewriteLastCall(text, function, SpacedWord, {m_model.ahbDivName()});
    qCDebug(lcGenerator) << "ahb divider result:" << text;
    return true;
}

bool SourceGenerator::fillApb1Div(QString &text)
{
    // Rewrites the call's single argument. The step fails, stopping the chain, when the template
    // has no such call; the APB2 and APB3 steps below work the same way.
    return Markup::rewriteCall(text, QStringLiteral("crm_apb1_div_set"), SpacedWord, {m_model.apb1DivName()});
}

bool SourceGenerator::fillApb2Div(QString &text)
{
    return Markup::rewriteCall(text, QStringLiteral("crm_apb2_div_set"), SpacedWord, {m_model.apb2DivName()});
}

// Listed only in the chains of series 21 to 26.
bool SourceGenerator::fillApb3Div(QString &text)
{
    return Markup::rewriteCall(text, QStringLiteral("crm_apb3_div_set"), SpacedWord, {m_model.apb3DivName()});
}

bool SourceGenerator::fillLdoVoltage(QString &text)
{
    return Markup::rewriteCall(text, QStringLiteral("pwc_ldo_output_voltage_set"), SpacedWord,
                               {m_model.ldoOutputName()});
}

bool SourceGenerator::fillFlashClockDivider(QString &text)
{
    // Outside series 13 and 14 the step passes with nothing changed; those are also the only
    // chains that list it.
    if (!FlashClockDividerSeries.contains(m_model.seriesIndex))
        return true;
    return Markup::rewriteCall(text, QStringLiteral("flash_clock_divider_set"), SpacedWord,
                               {m_model.flashClockDivName()});
}

bool SourceGenerator::fillFlashPsr(QString &text)
{
    // The "flash psr" section is always kept, never dropped, and its flash_psr_set call then gets
    // the model's wait-cycle name.
    if (!Markup::keepSection(text, QStringLiteral("flash psr")))
        return false;
    qCDebug(lcGenerator) << "flash psr text:" << text;
    return Markup::rewriteCall(text, QStringLiteral("flash_psr_set"), SpacedWord, {m_model.flashWaitCycleName()});
}

// ---------------------------------------------------------------------------
// Clock source file: the comment block describing the configuration

qint64 SourceGenerator::clockHz(double mhz)
{
    // A nan, an infinity or a value beyond 1e9 MHz is written as 0 Hz. The function uses no object
    // state, so the capture-free lambda in fillClockConfigComment can call it.
    if (!convertibleMhz(mhz))
        return 0;
    // The six-decimal text fixes the value to a whole Hz; rounding (instead
    // of truncating) keeps binary fractions such as 1.001 from losing a Hz.
    // Whole Hz, not kHz: a legal slow bus (HEXT /32 /512 is under a kHz)
    // keeps its frequency instead of turning into 0.
    const double fixed = QString::number(mhz, 'f', 6).toDouble();
    return qRound64(fixed * 1000.0 * 1000.0);
}

// Returns the first of five clocks that cannot be written: not finite, not above zero, or over the
// 32-bit Hz limit once rounded. name and mhz are written only in that case, and must not be null
// then.
bool SourceGenerator::findUnwritableClock(const ClockTreeModel &model, QString *name, double *mhz)
{
    // The library keeps a clock in 32 bits of Hz.
    const double largestHz = 4294967295.0;
    const struct {
        const char *name;
        double mhz;
    } clocks[] = {
        {"hext", model.hextMhz},
        {"sclk", model.sclkMhz},
        {"ahbclk", model.ahbMhz},
        {"apb1clk", model.apb1Mhz},
        {"apb2clk", model.apb2Mhz},
    };
    // For example, 4294.9672954 MHz is 4294967295.4 Hz and passes, while 4294.9672956 MHz is
    // 4294967295.6 Hz and is named; zero is named here, although writeSourceFiles lets it through.
    for (const auto &clock : clocks) {
        // Written rounded to the Hz, so half a Hz over the top still fits.
        if (std::isfinite(clock.mhz) && clock.mhz > 0.0 && clock.mhz * 1.0e6 < largestHz + 0.5)
            continue;
        *name = QString::fromLatin1(clock.name);
        *mhz = clock.mhz;
        return true;
    }
    return false;
}

// Builds the lines that state how sclk is formed and which constant or oscillator is its source,
// from pllFlexibleMode, sclkSource and the series; an sclkSource outside 0 to 2 gives no lines.
QString SourceGenerator::formulaLines() const
{
    const int series = m_model.seriesIndex;
    const QString sclk = QStringLiteral("  *         system clock (sclk)   = ");
    const QString source = QStringLiteral("  *         system clock source   = ");
    const QString hextValue = source + QStringLiteral("HEXT_VALUE\n");
    const QString hickValue = source + QStringLiteral("HICK_VALUE\n");
    const QString hickSource = source + QStringLiteral("hick\n");
    const QString hextSource = source + QStringLiteral("hext\n");
    // pllSource 0 is read as HEXT feeding the PLL, and any other value as HICK.
    const bool pllFromHext = m_model.pllSource == 0;
    const QString hextDiv = QString::number(m_model.hextDiv);

    // Flexible mode: the PLL formula uses NS, MS and a post divider, which is FP for the
    // PllFpFuGroup and FR otherwise.
    if (m_model.pllFlexibleMode == 1) {
        const bool fp = Groups::PllFpFuGroup.contains(series);
        const QString postDivider = fp ? QStringLiteral("pll_fp)") : QStringLiteral("pll_fr)");
        switch (m_model.sclkSource) {
        case 1:
            if (pllFromHext) {
                QString formula;
                // With the HEXT divider used, hextDiv 2 and FR, the line ends "(hext / 2 *
                // pll_ns)/(pll_ms * pll_fr)". The HalfSclkGroup form always names pll_fr and
                // appends " / 2".
                if (m_model.isHextDivUsed())
                    formula = QStringLiteral("(hext / ") + hextDiv + QStringLiteral(" * pll_ns)/(pll_ms * ") + postDivider;
                else if (Groups::HalfSclkGroup.contains(series))
                    formula = QStringLiteral("(hext * pll_ns)/(pll_ms * pll_fr) / 2");
                else
                    formula = QStringLiteral("(hext * pll_ns)/(pll_ms * ") + postDivider;
                return sclk + formula + QLatin1Char('\n') + hextValue;
            } else {
                // In the formula, HICK reaches the PLL divided by 12 by default, by 2 on series 2
                // and by 6 in the DirectPllInputGroup, giving for example "(hick / 6 *
                // pll_ns)/(pll_ms * pll_fr)".
                int d = 12;
                if (R620Series.contains(series))
                    d = 2;
                else if (Groups::DirectPllInputGroup.contains(series))
                    d = 6;
                return sclk + QStringLiteral("(hick / ") + QString::number(d) + QStringLiteral(" * pll_ns)/(pll_ms * ")
                       + postDivider + QLatin1Char('\n') + hickValue;
            }
        // HICK as sclk gives "(hick 48" or "(hick 8". The FlexibleSclkDividerGroup adds " / " and
        // hickDiv inside the brackets, e.g. "(hick 48 / 2)".
        case 2: {
            const QString hick = m_model.sclkHick48 == 1 ? QStringLiteral("(hick 48") : QStringLiteral("(hick 8");
            if (Groups::FlexibleSclkDividerGroup.contains(series))
                return sclk + hick + QStringLiteral(" / ") + QString::number(m_model.hickDiv) + QStringLiteral(")\n")
                       + hickSource;
            return sclk + hick + QStringLiteral(")\n") + hickSource;
        }
        // HEXT as sclk shows its divider only for CommentHextDivSeries, e.g. "(hext / 4)".
        case 0:
            if (CommentHextDivSeries.contains(series))
                return sclk + QStringLiteral("(hext / ") + hextDiv + QStringLiteral(")\n") + hextSource;
            return sclk + QStringLiteral("(hext)\n") + hextSource;
        default:
            return QString();
        }
    }

    // Multiplier mode: "hext * pll_mult", or "hext / n * pll_mult" with the HEXT divider. For HICK
    // the divisor is 12, or 2 on series 2, or 6 on series 13 and 14.
    switch (m_model.sclkSource) {
    case 1:
        if (pllFromHext) {
            if (m_model.isHextDivUsed())
                return sclk + QStringLiteral("hext / ") + hextDiv + QStringLiteral(" * pll_mult\n") + hextValue;
            return sclk + QStringLiteral("hext * pll_mult\n") + hextValue;
        } else {
            int d = 12;
            if (R620Series.contains(series))
                d = 2;
            else if (CommentMultiplierHickSixthSeries.contains(series))
                d = 6;
            return sclk + QStringLiteral("hick / ") + QString::number(d) + QStringLiteral(" * pll_mult\n") + hickValue;
        }
    case 2:
        // On series 2 sclkHick48 is not read.
        if (!R620Series.contains(series) && m_model.sclkHick48 == 1)
            return sclk + QStringLiteral("(hick 48)\n") + hickSource;
        return sclk + QStringLiteral("(hick 8)\n") + hickSource;
    case 0:
        return sclk + QStringLiteral("(hext)\n") + hextSource;
    default:
        return QString();
    }
}

// The PLL parameter lines, written only when the PLL is used, and, for FlashWaitCommentSeries in
// multiplier mode, a flash wait line.
QString SourceGenerator::pllLines() const
{
    const int series = m_model.seriesIndex;
    QString lines;
    // Flexible mode returns here, so neither a range line nor a flash wait line is written, even
    // for those series.
    if (m_model.pllFlexibleMode == 1) {
        if (m_model.isPllUsed()) {
            lines += QStringLiteral("  *         - pll_ns              = ") + QString::number(m_model.pllNs) + QLatin1Char('\n');
            lines += QStringLiteral("  *         - pll_ms              = ") + QString::number(m_model.pllMs) + QLatin1Char('\n');
            if (Groups::PllFpFuGroup.contains(series))
                lines += QStringLiteral("  *         - pll_fp              = ") + QString::number(m_model.pllFp) + QLatin1Char('\n');
            else
                lines += QStringLiteral("  *         - pll_fr              = ") + QString::number(m_model.pllFr) + QLatin1Char('\n');
        }
        return lines;
    }

    if (m_model.isPllUsed()) {
        lines += QStringLiteral("  *         - pll_mult            = ") + QString::number(m_model.pllMult) + QLatin1Char('\n');
        if (!NoPllRangeSeries.contains(series)) {
            // pllMhz is compared, not sclk: exactly 72.0 counts as LE72, and 72.1 as GT72.
            if (m_model.pllMhz > 72.0)
                lines += QStringLiteral("  *         - pll_range           = GT72MHZ (greater than 72 mhz)\n");
            else
                lines += QStringLiteral("  *         - pll_range           = LE72MHZ (less than 72 mhz or equal to 72 mhz)\n");
        }
    }
    if (FlashWaitCommentSeries.contains(series)) {
        const double sclk = m_model.sclkMhz;
        // Wait cycles follow sclk in steps of 32 MHz, with each upper bound included: 32 gives 0,
        // 33 gives 1, 100 gives 3, and anything above 128 gives 4. A nan also gives 4, since every
        // comparison fails.
        int cycles = 4;
        if (sclk <= 32.0)
            cycles = 0;
        else if (sclk <= 64.0)
            cycles = 1;
        else if (sclk <= 96.0)
            cycles = 2;
        else if (sclk <= 128.0)
            cycles = 3;
        lines += QStringLiteral("  *         - flash_wtcyc         = ") + QString::number(cycles)
                 + QStringLiteral(" cycle\n");
    }
    return lines;
}

// Replaces the documentation comment of the system clock function, from "@brief  system clock
// config program" to "@retval none", with lines built from the model.
bool SourceGenerator::fillClockConfigComment(QString &text)
{
    // ".+" is greedy and QRegExp lets "." match line ends, so the match runs to the last "*
    // @retval none" after the brief line.
    QRegExp rx(QStringLiteral("\\* @brief  system clock config program(.+)\\* @retval none"));
    if (rx.indexIn(text) < 0)
        return false;

    // Every frequency goes through clockHz and is written in whole Hz, so a non-convertible value
    // shows as 0.
    auto hz = [](double mhz) { return QString::number(clockHz(mhz)); };
    QString comment = QStringLiteral("* @brief  system clock config program\n"
                                     "  * @note   the system clock is configured as follow:\n");
    comment += formulaLines();
    // The HEXT line appears only when HEXT is used; the sclk and bus lines always appear.
    if (m_model.isHextUsed())
        comment += QStringLiteral("  *         - hext                = ") + QString::number(clockHz(m_model.hextMhz)) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - sclk                = ") + hz(m_model.sclkMhz) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - ahbdiv              = ") + QString::number(m_model.ahbDiv) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - ahbclk              = ") + hz(m_model.ahbMhz) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - apb1div             = ") + QString::number(m_model.apb1Div) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - apb1clk             = ") + hz(m_model.apb1Mhz) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - apb2div             = ") + QString::number(m_model.apb2Div) + QLatin1Char('\n');
    comment += QStringLiteral("  *         - apb2clk             = ") + hz(m_model.apb2Mhz) + QLatin1Char('\n');
    comment += pllLines();
    comment += QStringLiteral("  * @param  none\n"
                              "  * @retval none");
    // The replacement starts at "* @brief" like the match, so the characters before it, such as
    // the comment's opening, stay as they were.
    Markup::replaceAll(text, rx, comment);
    return true;
}

// ---------------------------------------------------------------------------
// Main program

bool SourceGenerator::isLickUsed() const
{
    // LICK counts as used for RTC source 0, or as a clock output source: clkout2Source 6 in the
    // DualClockOutGroup, or clkoutSource 1 elsewhere. Each output counts only with a pin chosen,
    // since pin 0 drops the output.
    const ClockTreeModel &m = m_model;
    if (m.rtcEnabled && m.rtcSource == 0)
        return true;
    if (Groups::DualClockOutGroup.contains(m.seriesIndex))
        return m.clkout2Pin != 0 && m.clkout2Source == 6;
    return m.clkoutPin != 0 && m.clkoutSource == 1;
}

bool SourceGenerator::isLextUsed() const
{
    // LEXT counts as used for RTC source 1, for a USART clock source 3 as below, or as a clock
    // output: clkout1Source 1 or clkout2Source 7 in the DualClockOutGroup, or clkoutSource 2
    // elsewhere.
    const ClockTreeModel &m = m_model;
    if (m.rtcEnabled && m.rtcSource == 1)
        return true;
    // The USART function asks for LEXT as soon as it is kept and any of the
    // sources names it.
    if (UsartSeries.contains(m.seriesIndex) && (m.usart1Enabled || m.usart2Enabled || m.usart3Enabled)
        && (m.usart1ClockSource == 3 || m.usart2ClockSource == 3 || m.usart3ClockSource == 3))
        return true;
    if (Groups::DualClockOutGroup.contains(m.seriesIndex))
        return (m.clkout1Pin != 0 && m.clkout1Source == 1) || (m.clkout2Pin != 0 && m.clkout2Source == 7);
    return m.clkoutPin != 0 && m.clkoutSource == 2;
}

bool SourceGenerator::fillLickFunction(QString &text)
{
    // Uses the same test that decides mx_lick_init in removeUnusedInitCalls, so the call and its
    // function come and go together.
    return Markup::keepOrDrop(text, QStringLiteral("lick function"), isLickUsed());
}

// LEXT is paired with its init call in the same way; a kept function also keeps or drops its "lext
// bypass" block by lextBypass.
bool SourceGenerator::fillLextFunction(QString &text)
{
    const QString name = QStringLiteral("lext function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (!isLextUsed())
        return Markup::dropSection(text, name);
    if (!Markup::keepOrDrop(body, QStringLiteral("lext bypass"), m_model.lextBypass))
        return false;
    return Markup::replaceSection(text, name, body);
}

// Fills the single clock output. The pin set-up, source and divider are rewritten in a copy of the
// body, and each call must also be found somewhere in the whole text.
bool SourceGenerator::fillClkoutFunction(QString &text)
{
    const int series = m_model.seriesIndex;
    const QString name = QStringLiteral("clkout function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    // Pin 0 drops the function; removeUnusedInitCalls removes mx_clkout_init on the same test.
    if (m_model.clkoutPin == 0)
        return Markup::dropSection(text, name);

    const ClockOutPin pin{m_model.clkoutGpioClockName(), m_model.clkoutPinName(), m_model.clkoutGpioPortName(),
                          m_model.clkoutPinSourceName(), m_model.clkoutMuxName(),
                          ClockOutMuxSeries.contains(series)};
    if (!fillClockOutPin(text, body, pin)
        || !rewriteInBody(text, body, QStringLiteral("crm_clock_out_set"), Word, {m_model.clkoutSourceName()}))
        return false;

    // The divider takes two arguments in the FlexibleSclkDividerGroup and one on other series;
    // series 2 has no divider call to fill.
    const QString divider = QStringLiteral("crm_clkout_div_set");
    if (Groups::FlexibleSclkDividerGroup.contains(series)) {
        if (!rewriteInBody(text, body, divider, QStringLiteral("(\\w+,\\s*\\w+)"),
                           {m_model.clkoutDiv1Name(m_model.clkoutDiv1), m_model.clkoutDiv2Name(m_model.clkoutDiv2)}))
            return false;
    } else if (!R620Series.contains(series)) {
        if (!rewriteInBody(text, body, divider, Word, {m_model.clkoutDivName(m_model.clkoutDiv)}))
            return false;
    }
    return Markup::replaceSection(text, name, body);
}

// Like fillClkoutFunction, but for the first of two outputs. Its pin always goes through the
// multiplexer, and its divider call names output 1 first.
bool SourceGenerator::fillClkout1Function(QString &text)
{
    const QString name = QStringLiteral("clkout1 function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (m_model.clkout1Pin == 0)
        return Markup::dropSection(text, name);

    const ClockOutPin pin{m_model.clkout1GpioClockName(), m_model.clkout1PinName(), m_model.clkout1GpioPortName(),
                          m_model.clkout1PinSourceName(), m_model.clkout1MuxName(), true};
    if (!fillClockOutPin(text, body, pin)
        || !rewriteInBody(text, body, QStringLiteral("crm_clock_out1_set"), Word, {m_model.clkout1SourceName()})
        || !rewriteInBody(text, body, QStringLiteral("crm_clkout_div_set"),
                          QStringLiteral("(\\w+,\\s*\\w+,\\s*\\w+)"),
                          {m_model.clkoutIndexName(1), m_model.clkoutDiv1Name(m_model.clkout1Div1),
                           m_model.clkoutDiv2Name(m_model.clkout1Div2)}))
        return false;
    return Markup::replaceSection(text, name, body);
}

bool SourceGenerator::fillClkout2Function(QString &text)
{
    const QString name = QStringLiteral("clkout2 function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (m_model.clkout2Pin == 0)
        return Markup::dropSection(text, name);

    // The second output rewrites only its source and divider; its pin lines stay as the template
    // has them.
    if (!rewriteInBody(text, body, QStringLiteral("crm_clock_out2_set"), Word, {m_model.clkout2SourceName()})
        || !rewriteInBody(text, body, QStringLiteral("crm_clkout_div_set"),
                          QStringLiteral("(\\w+,\\s*\\w+,\\s*\\w+)"),
                          {m_model.clkoutIndexName(2), m_model.clkoutDiv1Name(m_model.clkout2Div1),
                           m_model.clkoutDiv2Name(m_model.clkout2Div2)}))
        return false;
    return Markup::replaceSection(text, name, body);
}

// A clock-output call must stand somewhere in the file, but only its copy in
// the section body is rewritten.
bool SourceGenerator::rewriteInBody(const QString &text, QString &body, const QString &function,
                                    const QString &args, const QStringList &values)
{
    // Fails when the call is nowhere in the text; whether the body itself held a copy is not
    // checked.
    if (!Markup::containsCall(text, function, args))
        return false;
    Markup::rewriteCall(body, function, args, values);
    return true;
}

// The GPIO set-up of a clock-output pin: clock, pin, port and, where the
// series routes the pin through its multiplexer, the alternate function.
bool SourceGenerator::fillClockOutPin(const QString &text, QString &body, const ClockOutPin &pin)
{
    // Each call is looked for in the whole text and rewritten in the body; the clock enable
    // becomes "(gpio clock name, TRUE)".
    if (!rewriteInBody(text, body, QStringLiteral("crm_periph_clock_enable"), QStringLiteral("(\\w+,\\s*\\w+)"),
                       {pin.gpioClock, QStringLiteral("TRUE")}))
        return false;
    // "{,1}" makes the semicolon optional, and the replacement always ends with one.
    QRegExp pins(QStringLiteral("gpio_init_struct.gpio_pins\\s*=\\s*\\w+;{,1}"));
    if (pins.indexIn(text) < 0)
        return false;
    Markup::replaceAll(body, pins, QStringLiteral("gpio_init_struct.gpio_pins = ") + pin.pinName + QLatin1Char(';'));
    if (!rewriteInBody(text, body, QStringLiteral("gpio_init"), QStringLiteral("(\\w+,\\s*\\&\\w+)"),
                       {pin.port, QStringLiteral("&gpio_init_struct")}))
        return false;
    // A pin that is not multiplexed skips the mux call and passes.
    return !pin.multiplexed
           || rewriteInBody(text, body, QStringLiteral("gpio_pin_mux_config"),
                            QStringLiteral("(\\w+,\\s*\\w+,\\s*\\w+)"), {pin.port, pin.pinSource, pin.mux});
}

// Removes the init calls of functions the main chain drops, using the same tests. Every call
// checked for a series must be in the template even when it stays; otherwise nothing is removed
// and the step fails.
bool SourceGenerator::removeUnusedInitCalls(QString &text)
{
    const int series = m_model.seriesIndex;
    const ClockTreeModel &m = m_model;
    // Edited aside, so a missing call leaves the text as it was.
    QString calls = text;

    if (!removeInitCall(calls, QStringLiteral("mx_lick_init"), !isLickUsed())
        || !removeInitCall(calls, QStringLiteral("mx_lext_init"), !isLextUsed()))
        return false;
    // The DualClockOutGroup has calls for clkout1 and clkout2; the other series have a single
    // mx_clkout_init.
    if (Groups::DualClockOutGroup.contains(series)) {
        if (!removeInitCall(calls, QStringLiteral("mx_clkout1_init"), m.clkout1Pin == 0)
            || !removeInitCall(calls, QStringLiteral("mx_clkout2_init"), m.clkout2Pin == 0))
            return false;
    } else if (!removeInitCall(calls, QStringLiteral("mx_clkout_init"), m.clkoutPin == 0)) {
        return false;
    }
    if (!removeInitCall(calls, QStringLiteral("mx_rtc_clock_init"), !m.rtcEnabled))
        return false;
    // Only the ADC series must have mx_adc_clock_init; on the others the call is not looked for at
    // all.
    if (AdcInitCallSeries.contains(series) && !removeInitCall(calls, QStringLiteral("mx_adc_clock_init"), !m.adcEnabled))
        return false;
    if (I2cSeries.contains(series) && !removeInitCall(calls, QStringLiteral("mx_i2c_clock_init"), !m.i2c1Enabled))
        return false;
    if (UsartSeries.contains(series)) {
        // Series 16 has no USART3 clock select of its own.
        bool anyUsart = m.usart1Enabled || m.usart2Enabled;
        if (ThreeUsartSeries.contains(series))
            anyUsart = anyUsart || m.usart3Enabled;
        if (!removeInitCall(calls, QStringLiteral("mx_usart_clock_init"), !anyUsart))
            return false;
    }
    if (Groups::I2sf5Group.contains(series)
        && !removeInitCall(calls, QStringLiteral("mx_i2sf5_clock_init"), !m.i2sf5Enabled))
        return false;
    // The SingleCanGroup looks at CAN1 alone; the ThreeCanGroup removes the call only when all
    // three CANs are off.
    if (Groups::SingleCanGroup.contains(series) && !removeInitCall(calls, QStringLiteral("mx_can_clock_init"), !m.can1Enabled))
        return false;
    if (Groups::ThreeCanGroup.contains(series)
        && !removeInitCall(calls, QStringLiteral("mx_can_clock_init"),
                           !(m.can1Enabled || m.can2Enabled || m.can3Enabled)))
        return false;
    // The edits reach text only here, after every call was found.
    text = calls;
    return true;
}

// Both the RTC function and its init call follow rtcEnabled. A kept function has its three source
// blocks kept or dropped by rtcSource.
bool SourceGenerator::fillRtcFunction(QString &text)
{
    const QString name = QStringLiteral("rtc function");
    if (!Markup::findSection(text, name))
        return false;
    if (!m_model.rtcEnabled)
        return Markup::dropSection(text, name);
    Markup::keepSection(text, name);
    // Each source block reports a missing section of its own; the RTC
    // function stands without it.
    fillRtcLick(text);
    fillRtcLext(text);
    fillRtcHext(text);
    return true;
}

bool SourceGenerator::fillRtcLick(QString &text)
{
    // rtcSource 0 selects this block, and 1 and 2 the LEXT and HEXT blocks, so at most one of the
    // three survives.
    return Markup::keepOrDrop(text, QStringLiteral("rtc lick"), m_model.rtcSource == 0, false);
}

bool SourceGenerator::fillRtcLext(QString &text)
{
    return Markup::keepOrDrop(text, QStringLiteral("rtc lext"), m_model.rtcSource == 1, false);
}

// The RTC's HEXT block has its own nested "hext bypass" block, kept by hextBypass alone rather
// than also by isHextUsed as in the clock source file.
bool SourceGenerator::fillRtcHext(QString &text)
{
    const QString name = QStringLiteral("rtc hext");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (m_model.rtcSource != 2)
        return Markup::dropSection(text, name);
    if (!Markup::keepOrDrop(body, QStringLiteral("hext bypass"), m_model.hextBypass))
        return false;
    if (ErtcHextDivSeries.contains(m_model.seriesIndex))
        Markup::rewriteCall(body, QStringLiteral("crm_ertc_clock_select"), Word, {m_model.rtcHextDivName()});
    return Markup::replaceSection(text, name, body, false);
}

// ADC series in the AdcFromPllGroup select a clock source, and the others set a divider. The call
// must be in the text and is rewritten in the body.
bool SourceGenerator::fillAdcFunction(QString &text)
{
    const QString name = QStringLiteral("adc function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (!m_model.adcEnabled)
        return Markup::dropSection(text, name);

    const bool sourceSelect = Groups::AdcFromPllGroup.contains(m_model.seriesIndex);
    const QString function = sourceSelect ? QStringLiteral("crm_adc_clock_select") : QStringLiteral("crm_adc_clock_div_set");
    const QString value = sourceSelect ? m_model.adcClockSourceName() : m_model.adcDivName();
    if (!Markup::containsCall(text, function, Word))
        return false;
    Markup::rewriteCall(body, function, Word, {value});
    return Markup::replaceSection(text, name, body);
}

bool SourceGenerator::fillI2cFunction(QString &text)
{
    const QString name = QStringLiteral("i2c function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (!m_model.i2c1Enabled)
        return Markup::dropSection(text, name);
    // An enabled I2C1 outside I2cSeries fails the step, while a disabled one drops the section on
    // any series.
    if (!I2cSeries.contains(m_model.seriesIndex))
        return false;
    // Matches the CRM_I2C1 select call with an optional semicolon; a replaceAll count of 0 means
    // the body had no such call.
    QRegExp rx(QStringLiteral("crm_i2c_clock_select\\(CRM_I2C1,(\\s*\\w+)\\);{,1}"));
    if (Markup::replaceAll(body, rx,
                           QStringLiteral("crm_i2c_clock_select(CRM_I2C1,") + m_model.i2cClockSourceName()
                               + QStringLiteral(");"))
        == 0)
        return false;
    return Markup::replaceSection(text, name, body);
}

// Rewrites or removes one USART's select line in the body. For example, an enabled USART2 gives "
// crm_usart_clock_select(CRM_USART2, name);" with its line end, and a disabled one loses the whole
// line. The result is false when the body has no line for that USART, even a disabled one.
bool SourceGenerator::fillUsartLine(QString &body, int usart, bool enabled, const QString &sourceName)
{
    const QString device = QStringLiteral("CRM_USART") + QString::number(usart);
    // The pattern needs the two-space indent and the line end, so a line laid out differently in
    // the template is not found.
    QRegExp rx(QStringLiteral("  crm_usart_clock_select\\(") + device + QStringLiteral(",(\\s*\\w+)\\);\n"));
    const QString line = enabled ? QStringLiteral("  crm_usart_clock_select(") + device + QStringLiteral(", ")
                                       + sourceName + QStringLiteral(");\n")
                                 : QString();
    return Markup::replaceAll(body, rx, line) > 0;
}

bool SourceGenerator::fillUsartFunction(QString &text)
{
    const QString name = QStringLiteral("usart function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    const ClockTreeModel &m = m_model;
    // The section goes only when no USART is enabled. Otherwise the USART1 and USART2 lines, and
    // on ThreeUsartSeries the USART3 line, must each be present.
    if (!(m.usart1Enabled || m.usart2Enabled || m.usart3Enabled))
        return Markup::dropSection(text, name);

    if (!fillUsartLine(body, 1, m.usart1Enabled, m.usart1ClockSourceName())
        || !fillUsartLine(body, 2, m.usart2Enabled, m.usart2ClockSourceName()))
        return false;
    if (ThreeUsartSeries.contains(m.seriesIndex) && !fillUsartLine(body, 3, m.usart3Enabled, m.usart3ClockSourceName()))
        return false;
    return Markup::replaceSection(text, name, body);
}

bool SourceGenerator::fillI2sf5Function(QString &text)
{
    const QString name = QStringLiteral("i2sf5 function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    if (!m_model.i2sf5Enabled)
        return Markup::dropSection(text, name);
    // As with I2C, a disabled I2SF5 drops the section on any series, while an enabled one outside
    // the I2sf5Group fails.
    if (!Groups::I2sf5Group.contains(m_model.seriesIndex))
        return false;
    if (!Markup::rewriteCall(body, QStringLiteral("crm_i2sf5_clock_select"), SpacedWord,
                             {m_model.i2sf5ClockSourceName()}))
        return false;
    return Markup::replaceSection(text, name, body);
}

// Works like fillUsartLine for one CAN; the source index becomes a name through
// canClockSourceName.
bool SourceGenerator::fillCanLine(QString &body, int can, bool enabled, int source)
{
    const QString device = QStringLiteral("CRM_CAN") + QString::number(can);
    QRegExp rx(QStringLiteral("  crm_can_clock_select\\(") + device + QStringLiteral(",(\\s*\\w+)\\);\n"));
    const QString line = enabled ? QStringLiteral("  crm_can_clock_select(") + device + QStringLiteral(", ")
                                       + m_model.canClockSourceName(source) + QStringLiteral(");\n")
                                 : QString();
    return Markup::replaceAll(body, rx, line) > 0;
}

bool SourceGenerator::fillCanFunction(QString &text)
{
    const QString name = QStringLiteral("can function");
    QString body;
    if (!Markup::findSection(text, name, &body))
        return false;
    const ClockTreeModel &m = m_model;
    // Drops the section when no CAN is enabled. CAN1 is handled on every series, and CAN2 and CAN3
    // only in the ThreeCanGroup.
    if (!(m.can1Enabled || m.can2Enabled || m.can3Enabled))
        return Markup::dropSection(text, name);
    if (!fillCanLine(body, 1, m.can1Enabled, m.can1ClockSource))
        return false;
    if (Groups::ThreeCanGroup.contains(m.seriesIndex)
        && (!fillCanLine(body, 2, m.can2Enabled, m.can2ClockSource)
            || !fillCanLine(body, 3, m.can3Enabled, m.can3ClockSource)))
        return false;
    return Markup::replaceSection(text, name, body);
}

// ---------------------------------------------------------------------------
// Configuration header

bool SourceGenerator::fillHextValueDefine(QString &text)
{
    // Only the template's own default is recognised.
    const QString templateHz = Hext12MhzSeries.contains(m_model.seriesIndex) ? QStringLiteral("12000000")
                                                                             : QStringLiteral("8000000");
    // cap(1) keeps the define with its spacing, and only the template default matches, e.g.
    // "#define HEXT_VALUE   ((uint32_t)8000000)" outside Hext12MhzSeries.
    QRegExp rx(QStringLiteral("(#define\\s*HEXT_VALUE\\s*)(\\(\\(uint32_t\\)") + templateHz + QStringLiteral("\\))"));
    int at = rx.indexIn(text);
    if (at < 0)
        return false;
    // For example, 25 MHz gives "((uint32_t)25000000)".
    const QString value = QStringLiteral("((uint32_t)") + QString::number(clockHz(m_model.hextMhz)) + QLatin1Char(')');
    while (at >= 0) {
        qCDebug(lcGenerator) << "HEXT_VALUE match:" << rx.cap(0) << "define:" << rx.cap(1);
        const QString replacement = rx.cap(1) + value;
        text.replace(at, rx.matchedLength(), replacement);
        // The search resumes after the replacement, so a new value equal to the default, such as 8
        // MHz, is not matched again and the loop ends.
        at = rx.indexIn(text, at + replacement.size());
    }
    return true;
}
