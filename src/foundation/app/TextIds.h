#pragma once

// Names of the string-table texts (app/string_table_entries.inc), for LoadText and FormatText.
namespace quill::text {

// Errors and questions of the compose window and of delivery.
inline constexpr int kCouldNotMoveFile = 102;
inline constexpr int kSmtpLoginFailed = 152;
inline constexpr int kName = 161;
inline constexpr int kNewSignatureName = 200;
inline constexpr int kDeleteSignatureQuestion = 201;
inline constexpr int kSignatureError = 202;
inline constexpr int kSaveInDraftsQuestion = 227;
inline constexpr int kAttachmentError = 282;
inline constexpr int kInvalidRecipient = 283;
inline constexpr int kNoSubjectQuestion = 284;
inline constexpr int kNoTextQuestion = 285;
inline constexpr int kCheckAccountSettings = 287;

// The compose window's ribbon: a label and, where one exists, its tool tip after it.
inline constexpr int kClipboardGroup = 196;
inline constexpr int kPaste = 197;
inline constexpr int kPasteTip = 198;
inline constexpr int kCopy = 228;
inline constexpr int kCopyTip = 229;
inline constexpr int kCut = 313;
inline constexpr int kFontGroup = 232;
inline constexpr int kFontFaceTip = 233;
inline constexpr int kFontSizeTip = 235;
inline constexpr int kClearFormatting = 236;
inline constexpr int kBold = 238;
inline constexpr int kItalic = 240;
inline constexpr int kUnderline = 242;
inline constexpr int kStrikethrough = 244;
inline constexpr int kSubscript = 246;
inline constexpr int kSuperscript = 248;
inline constexpr int kTextColour = 250;
inline constexpr int kHighlightColour = 252;
inline constexpr int kParagraphGroup = 254;
inline constexpr int kBullets = 255;
inline constexpr int kNumbering = 257;
inline constexpr int kIncreaseIndent = 259;
inline constexpr int kDecreaseIndent = 261;
inline constexpr int kAlignLeft = 263;
inline constexpr int kCenter = 265;
inline constexpr int kAlignRight = 267;
inline constexpr int kJustify = 269;
inline constexpr int kAttachmentGroup = 271;
inline constexpr int kAddAttachment = 272;
inline constexpr int kAddAttachmentTip = 305;
inline constexpr int kEditModeGroup = 273;
inline constexpr int kTextOnly = 274;
inline constexpr int kTextOnlyTip = 306;
inline constexpr int kEmoticonsGroup = 275;
inline constexpr int kChooseEmoticon = 276;
inline constexpr int kChooseEmoticonTip = 277;
inline constexpr int kFlagGroup = 278;
inline constexpr int kSetPriority = 279;

// The address book's columns.
inline constexpr int kEMail = 162;
inline constexpr int kGroup = 163;
inline constexpr int kPhone = 164;
inline constexpr int kAll = 165;

// The header block that quotes a message in a reply or forward.
inline constexpr int kToLabel = 320;
inline constexpr int kFromLabel = 321;
inline constexpr int kSentLabel = 505;
inline constexpr int kSubjectLabel = 506;
inline constexpr int kQuoteDateFormat = 507;
inline constexpr int kOriginalMessageLine = 508;

// The rules dialog.
inline constexpr int kRuleAccountColumn = 186;
inline constexpr int kRuleFieldColumn = 187;
inline constexpr int kRuleOperatorColumn = 188;
inline constexpr int kRuleTextColumn = 189;
inline constexpr int kRuleDestinationColumn = 190;
inline constexpr int kEnterRuleText = 191;
inline constexpr int kDeleteRuleQuestion = 192;

// Confirmations of the sender trust commands.
inline constexpr int kSenderBlocked = 316;
inline constexpr int kSenderTrusted = 317;
inline constexpr int kSenderNeutral = 318;

// The message window's ribbon: group captions and button captions; every tool tip ends with the hint.
inline constexpr int kHelpHint = 199;
inline constexpr int kActionGroup = 289;
inline constexpr int kReplyButton = 290;
inline constexpr int kReplyAllCaption = 5034; // "Reply\nto all", on two lines
inline constexpr int kForwardButton = 292;
inline constexpr int kJunkMailButton = 293;
inline constexpr int kDeleteButton = 294;
inline constexpr int kDeleteButtonTip = 295;
inline constexpr int kPrintButton = 296;
inline constexpr int kPrintPreviewButton = 297;
inline constexpr int kStatusGroup = 298;
inline constexpr int kMarkButton = 299;
inline constexpr int kReadUnreadButton = 300;
inline constexpr int kArchiveButton = 301;
inline constexpr int kFolderGroup = 302;
inline constexpr int kUpButton = 303;
inline constexpr int kDownButton = 304;
inline constexpr int kSecurityButton = 319;

// The search pane: its result columns, scope and search box.
inline constexpr int kFolderColumn = 120;
inline constexpr int kPriorityColumn = 107;
inline constexpr int kAttachmentColumn = 109;
inline constexpr int kMarkColumn = 110;
inline constexpr int kFromColumn = 111;
inline constexpr int kSubjectColumn = 112;
inline constexpr int kDateColumn = 113;
inline constexpr int kAllFolders = 193;
inline constexpr int kSearchCue = 194;

// Tasks: the task dialog's actions, the grid's columns and the delete question.
inline constexpr int kTaskActions = 203;
inline constexpr int kMailTask = 204;
inline constexpr int kPreviousTask = 205;
inline constexpr int kNextTask = 206;
inline constexpr int kTaskSubjectColumn = 209;
inline constexpr int kTaskLocationColumn = 210;
inline constexpr int kTaskCategoryColumn = 211;
inline constexpr int kTaskColourColumn = 212;
inline constexpr int kTaskStartColumn = 213;
inline constexpr int kTaskDurationColumn = 214;
inline constexpr int kTaskDescriptionColumn = 215;
inline constexpr int kDeleteTaskQuestion = 216;

// The main window's commands: the tool tips are stored under the commands' numbers, but for these.
inline constexpr int kSaveAsTip = 130;

} // namespace quill::text
