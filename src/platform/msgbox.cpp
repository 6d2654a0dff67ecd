#include "platform/msgbox.h"

#include <deque>

namespace platform {
namespace {
MessageBackend g_backend;
std::deque<MessageAnswer> g_queue;
std::vector<ShownMessage> g_shown;
} // namespace

int defaultButton(int flags)
{
    const int set = flags & 0x0F;
    const int def = (flags >> 8) & 0x03;   // 0 first, 1 second, 2 third button
    static const int sets[6][3] = {{1, 1, 1}, {1, 2, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7, 7}, {4, 2, 2}};
    if (set > 5)
        return 1;
    return sets[set][def];
}

MessageAnswer showMessage(const MessageRequest& request)
{
    MessageAnswer answer;
    if (!g_queue.empty()) {
        answer = g_queue.front();
        g_queue.pop_front();
    } else if (g_backend) {
        answer = g_backend(request);
    } else {
        answer.button = defaultButton(request.flags);
    }
    g_shown.push_back({request, answer, request.sound});
    return answer;
}

void setMessageBackend(MessageBackend backend) { g_backend = std::move(backend); }
void queueMessageAnswer(int button, bool checked) { g_queue.push_back({button, checked}); }
std::vector<ShownMessage>& shownMessages() { return g_shown; }

void clearMessages()
{
    g_queue.clear();
    g_shown.clear();
}

} // namespace platform
