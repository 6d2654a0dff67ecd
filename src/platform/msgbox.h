#pragma once
// Message boxes. Every modal message of the program goes through showMessage(); a
// back-end (QMessageBox in the program, none in tests) answers it. Tests queue the next
// answers and read back every box shown.
//
// Flags are the Windows message-box flag word: buttons 0 OK, 1 OK/Cancel,
// 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; icons +16 critical,
// +32 question, +48 exclamation, +64 information; +256/+512 default button 2/3.
// Results: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
#include <QString>
#include <functional>
#include <vector>

// The flag word and the answers by name; write
//   if (ShowMsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, titel) == vbYes) ...
// rather than bare 36 + 256 and 6.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// A button set no box defines: the box shows OK alone (the slip print's "no printer set"
// message has always carried it, and its flag word 23 is kept as it was).
inline constexpr int vbOhneKnopfsatz = 7;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

namespace platform {

struct MessageRequest {
    QString text;
    int flags = 0;
    QString title;
    bool withCheckBox = false;      // the box with a check box (e.g. "nicht erneut anzeigen")
    QString checkBoxText;
    QString caption6;               // own captions for the Yes (6) and No (7) buttons
    QString caption7;
    bool plainSystemBox = false;    // shown by the plain system box rather than the program's
    QString sound;                  // sound alias the caller played before the box, "Beep", or ""
};

struct MessageAnswer {
    int button = 1;
    bool checked = false;
};

struct ShownMessage {
    MessageRequest request;
    MessageAnswer answer;
    QString sound;                  // = request.sound
};

MessageAnswer showMessage(const MessageRequest& request);

// Back-end installed by the user interface; without one the queue answers, then the
// default button of the flag word.
using MessageBackend = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageBackend(MessageBackend backend);

// Test seam.
void queueMessageAnswer(int button, bool checked = false);
std::vector<ShownMessage>& shownMessages();
void clearMessages();               // clears queue and record

// Default (first) button of a flag word: 1 for OK sets, 6 for Yes sets, 3 Abort, 4 Retry.
int defaultButton(int flags);

} // namespace platform
