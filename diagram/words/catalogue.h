#ifndef ARRAY2D_DEMO_DIAGRAM_CATALOGUE_H
#define ARRAY2D_DEMO_DIAGRAM_CATALOGUE_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "language.h"

namespace diagram {

// One id for each caption template of the diagram. A template is the whole
// caption in one language, with {name} for each field that the caption fills
// in, {name:one|many} for a count with its noun: "1 int", "4 ints", and
// {name:은} for a field followed by a Korean particle in the form its value's
// last sound takes (particle.h): "arr[1][1]은", "arr[1][4]는", "49면". Korean counts
// take no plural, so their templates write {name} alone.
enum class Caption : std::uint16_t {
  kUsage,

  // The command line's refusals of its options, and the hint after one.
  kUnknownOption,
  kTakesNoValue,
  kAtTakesALine,
  kAtTakesALineOfTheRun,
  kLangTakes,
  kWidthTakes,
  kValueGiven,
  kOneTranscript,
  kHtmlTakesNeither,
  kWidthTakesText,
  kIndexTakesText,
  kIndexTakesNeither,
  kTryHelp,

  // Names and counts.
  kGridOfNoRows,
  kGrid,
  kGridOfRows,
  kGridUnfinished,
  kGridUnfinishedOfRows,
  kLine,
  kLines,
  kSpan,
  kRowNamed,
  kRowsUp,
  kRowsDown,
  kElementNamed,
  kElementsNamed,

  // The top of the picture.
  kTextTitle,
  kTextKey,
  kSvgTitle,
  kSvgHeading,
  kSvgKey,
  kStopFirst,
  kStopSecond,
  kFailedFirst,
  kFailedSecond,
  kStack,
  kHeap,
  kDescription,
  kDescriptionEnd,
  kDescriptionFailed,

  // The objects and their fields.
  kGridSubtitle,
  kObjectSubtitle,
  kObjectSize,
  kPointerNotShown,
  kPadding,
  kPaddingField,
  kNoPadding,
  kRowArrayTitle,
  kRowArraySubtitle,
  kHeaderNamesNoRow,
  kHeaderPastEnd,
  kNoRowObjects,
  kRowsLeftOut,
  kBlocksLeftOut,
  kBlocksLeftOutThenFailed,
  kBlockLeftOutThenFailed,
  kNoBlocksLeftOut,
  kBlockTitle,
  kZeroLengthBlock,
  kElementsLeftOut,
  kNextBlockAfter,
  kNextBlockGlibc,
  kNextBlockBefore,
  kArrayCountField,
  kSizeWordField,
  kBlockSizeWord,
  kSizeWordCell,
  kNoBlockFailed,
  kNoBlockNeverReached,

  // The order of making, using and destroying.
  kMadeHeading,
  kUsedHeading,
  kDestroyedHeading,
  kDestroyedNothing,
  kUnwoundHeading,
  kUsedNothing,
  kGridMade,
  kGridBegun,
  kRowArrayMadeEmpty,
  kRowArrayMadeOne,
  kRowArrayMade,
  kZeroBlockMade,
  kBlockMade,
  kBlocksMadeLeftOut,
  kBlockFailed,
  kAfterTheLine,
  kCellsFilled,
  kCellFilled,
  kReadBack,
  kNoCellToRead,
  kGridDestroyed,
  kRowDestroyed,
  kRowsDestroyedLeftOut,
  kRowWithoutBlockDestroyed,
  kRowsWithoutBlockDestroyedLeftOut,
  kRowsPartlyWithBlockDestroyedLeftOut,
  kRowArrayReleased,
  kDestructionRule,
  kGridNeverDestroyed,
  kEndedOutOfMemory,

  // Time, and what each line did.
  kLifeFrom,
  kNeverDestroyed,
  kLifeUnfinished,
  kMarkBeingDestroyed,
  kMarkDestroyed,
  kMarkNeverFinished,
  kMarksKey,
  kMarksKeyUnfinished,
  kAfterLine,
  kStep,
  kDidMakeGrid,
  kDidMakeRowArray,
  kDidMakeRowArrayOne,
  kDidMakeRowArrayEmpty,
  kDidShowRowArrayAgain,
  kDidMakeZeroBlock,
  kDidMakeBlock,
  kDidMakeBlockOne,
  kDidStoreCell,
  kDidRuleAfterCells,
  kDidReadByPrintf,
  kDidReadByCout,
  kDidRuleAfterReadBack,
  kDidStop,
  kDidStopInRow,
  kDidDestroyGrid,
  kDidDestroyRow,
  kDidDestroyLastRow,
  kDidUnwindRow,
  kDidUnwindRowWithoutBlock,
  kDidUnwindFirst,
  kDidUnwindLast,
  kLeftOutStep,
  kLeftOutLines,
  kLeftOutRowAndElementLines,
  kNotYetWrittenText,
  kNotYetWrittenSvg,
  kNeverWrittenText,
  kNeverWrittenSvg,

  // The step-through page. The page itself fills in the fields of its counter
  // and of its index field's sayings, so these name plain {name} fields only,
  // none followed by a particle: --index fills in the same templates.
  kPageTitle,
  kTranscriptHeading,
  kFirstStep,
  kPreviousStep,
  kNextStep,
  kLastStep,
  kStepSlider,
  kStepCounter,
  kProbeLabel,
  kProbeButton,
  kProbeUnreadable,
  kProbeInRange,
  kProbeRowOutside,
  kProbeRowNotCarried,
  kProbeNoElements,
  kProbeElementOutside,
  kProbeLandsOnElement,
  kProbeLandsOnRowObject,
  kProbeLandsNotCarried,
  kProbeNoBlockYet,
  kProbeNoBlockEver,
  kProbeBlockReleased,
  kProbeGridGone,
  kProbeGridUnfinished,
  kProbeNoRows,
  kProbeAddresses,
  kIndexNoDigits,
  kIndexBadDigit,
  kIndexSeparator,
  kIndexSuffix,
  kIndexTooLarge,
  kIndexFloating,

  // The text form's notes on its own width.
  kStacked,
  kRowArrayBelow,
  kBlockBelow,
  kLinesCut,

  // Where an unchecked index would land. kLands* name what lies there, for
  // the notes and the page's index field alike.
  kLandingHeading,
  kLandsAllocatorBytes,
  kLandsUnshownBytes,
  kLandsGrid,
  kLandsArrayCount,
  kLandsSizeWord,
  kLandsRounding,
  kLandsUnknown,
  kLikelyBuffer,
  kThen,
  kBytesPlain,
  kBytesLarge,
  kOwnerGrid,
  kOwnerRowArray,
  kOwnerBlock,
  kLandsPastTop,
  kLandsBelowZero,
  kFallsInAllocatorBytes,
  kFallsInUnshownBytes,
  kFallsInCut,
  kAsInts,
  kAsIntsAndBytes,
  kStraddlesElement,
  kIsElements,
  kStraddlesRowObject,
  kIsRowObjectBytes,
  kStraddlesGrid,
  kIsGrid,
  kIsWord,
  kIsUnknown,
  kIsPastTop,
  kIsBelowZero,
  kBriefPartly,
  kBriefAllocatorBytes,
  kBriefUnshownBytes,
  kBriefRounding,
  kBriefSizeWord,
  kBriefArrayCount,
  kBriefRowObject,
  kBriefGrid,
  kBriefUnknown,
  kBriefPastTop,
  kBriefBelowZero,
  kGridLanding,
  kBeforeRowArray,
  kPastRowArray,
  kRowLandingsBelow,
  kLandingsLeftOut,
  kLandingRule,
  kNoteSeparator,

  // The code beside the run, and the page's code pane and zoom.
  kWrittenBy,
  kWrittenByCalledBy,
  kCodeHeading,
  kCallsLabel,
  kReleasedBy,
  kThrownBy,
  kZoomIn,
  kZoomOut,
  kZoomFit,
  kLegendHeading,

  // A learner's questions, answered from the run's own numbers.
  kQuestionsHeading,
  kWhyRowSize,
  kRowSizeUnpadded,
  kRowSizePadded,
  kWhyBytesBetween,
  kBytesBetweenAnswer,
  kBytesBetweenGlibc,
  kWhatUncheckedDoes,
  kOverwritesAllocatorBytes,
  kOverwritesRounding,
  kOverwritesSizeWord,
  kOverwritesElement,
  kOverwritesUnshownBytes,
  kUncheckedAnswer,
  kWhyCount,
  kCountAnswer,

  // Two runs compared side by side, and every step as a picture: the command
  // line's refusals of --compare, --steps and --force, what the comparison
  // says of the two runs, and the folder of steps' index.
  kCompareTakesTwo,
  kCompareTakesNoFile,
  kCompareOneStandardInput,
  kStepsTakesFolder,
  kStepsTakesNeither,
  kForceTakesSteps,
  kStandardInputName,
  kCompareTitle,
  kCompareHeading,
  kCompareSide,
  kComparePageTitle,
  kCompareStacked,
  kCompareStep,
  kDifferencesHeading,
  kSameShape,
  kOtherShapes,
  kCommonRows,
  kCommonRow,
  kCommonElements,
  kCommonElement,
  kCommonNoElements,
  kCommonNothing,
  kBothRuns,
  kRowObjectsTopic,
  kRowObjectParts,
  kPaddingOf,
  kNoPaddingOf,
  kPointersHalve,
  kBetweenBlocksTopic,
  kNextBlockTouching,
  kNextBlockAfterRow,
  kNextBlockBeforeTouching,
  kNextBlockBeforeRow,
  kBetweenAllocator,
  kBetweenObjects,
  kTheRowArray,
  kOtherRowsBlocks,
  kEveryPairAlike,
  kPairsVary,
  kFewerThanTwoBlocks,
  kNoBlockAddresses,
  kPastRowTopic,
  kBlockOrderTopic,
  kBlocksInOrder,
  kBlocksInReverse,
  kBlocksOutOfOrder,
  kStepsTitle,
  kStepsIntro,
  kStepsLeftOut,

  // Predicting the next step: the command line's refusal, the page's controls and the
  // templates it fills in, each kind of step's question and its choices, and the paper form.
  kPredictTakesAtAndText,
  kPredictToggle,
  kPredictHeading,
  kPredictCheck,
  kPredictSkip,
  kPredictRight,
  kPredictWrong,
  kPredictSkipped,
  kPredictScore,
  kPredictMissed,
  kPredictFirstMissed,
  kPredictAllRight,
  kPredictKindMade,
  kPredictKindSetlen,
  kPredictKindCell,
  kPredictKindReadBack,
  kPredictKindStop,
  kPredictKindDestructor,
  kPredictKindUnwinding,
  kPredictMadePrompt,
  kPredictSetlenPrompt,
  kPredictCellPrompt,
  kPredictReadBackPrompt,
  kPredictStopPrompt,
  kPredictDestructorPrompt,
  kPredictUnwindingPrompt,
  kPredictGridPart,
  kPredictRowArrayPart,
  kPredictBlockPart,
  kPredictFields,
  kPredictHolding,
  kPredictStopChoice,
  kPredictUncheckedChoice,
  kPredictZeroChoice,
  kPredictQuestion,
  kPredictAnswer,
  kPredictNone,
  kPredictChooseFirst,

  kCount  // not a caption: how many there are
};

// The template of a caption in a language.
[[nodiscard]] std::string_view template_of(Caption id, Language language);

// A field of a template and the text that stands in for it.
struct FieldText {
  FieldText(std::string_view field_name, std::string field_value)
      : name(field_name), value(std::move(field_value)) {}
  template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
  FieldText(std::string_view field_name, Number number)
      : name(field_name), value(std::to_string(number)) {}

  std::string_view name;  // as the templates spell it: a literal, never a temporary
  std::string value;
};

// The template with each field replaced by its text; a count's noun is the
// singular for a value of 1 and the plural for any other. Fields the template
// does not name are ignored. Throws std::logic_error, naming the field, when
// the template names a field that the fields lack or does not close a brace.
[[nodiscard]] std::string filled(std::string_view pattern, std::initializer_list<FieldText> fields);
[[nodiscard]] std::string filled(std::string_view pattern, const std::vector<FieldText>& fields);

// Whether a template names plain {name} fields only, no count nor particle:
// one that a script can fill in by text alone, as --index does in C++.
[[nodiscard]] bool plain_fields_only(std::string_view pattern);

// The names of the fields a template names, each once, in alphabetical order.
[[nodiscard]] std::vector<std::string_view> fields_named(std::string_view pattern);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_CATALOGUE_H
