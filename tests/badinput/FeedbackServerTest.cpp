// The feedback server down, too slow to answer, or answering 500, for a comment and for an
// account deletion sent from the game: the player sees the usual thank-you panel and gets back
// to the menu, the log says what went wrong in one line, and nothing stored is touched.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "AssetTour.h"
#include "engine/Http.h"

using namespace badinput;

namespace {

enum class Failure { Down, Slow, Error500 };

const char* failureName(Failure f) {
    switch (f) {
        case Failure::Down: return "down";
        case Failure::Slow: return "slow";
        case Failure::Error500: return "answering 500";
    }
    return "?";
}

// A server on 127.0.0.1 that fails in one way; "down" only reserves a port nobody answers on.
class FailingServer {
public:
    explicit FailingServer(Failure how) {
        if (how == Failure::Down) {
            port_ = unusedPort();
            return;
        }
        server_.Post(".*", [this, how](const httplib::Request&, httplib::Response& res) {
            if (how == Failure::Slow) {
                // Far longer than the game waits; let go when the test ends.
                std::unique_lock lock(m_);
                cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            }
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FailingServer() {
        {
            std::lock_guard lock(m_);
            released_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // A port that was free a moment ago and has no listener now.
    static int unusedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(fd);
        return ntohs(a.sin_port);
    }

    httplib::Server server_;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    int port_ = -1;
};

struct Form {
    soak::Target::Kind screen;
    const char* path;
    const char* commit;
    const char* panelBack;
};

const Form kForms[] = {
    {soak::Target::Kind::Comment, "/app/addComment.php", "comment_btn_commit.png", "comment_btn_back.png"},
    {soak::Target::Kind::DelAccount, "/app/delAccount.php", "del_account_btn_ok.png", "comment_btn_back.png"},
};

}  // namespace

TEST(FeedbackServer, DownSlowOrFailingLooksTheSameToThePlayerAndIsLogged) {
    for (Failure how : {Failure::Down, Failure::Slow, Failure::Error500}) {
        for (const Form& form : kForms) {
            SCOPED_TRACE(std::string(failureName(how)) + " " + form.path);
            FailingServer server(how);
            enginetest::TempDir data;
            storeSentinel(data.path());
            LogCapture log;
            {
                soak::WorldOptions options;
                options.dataDir = data.path();
                options.feedbackUrl = server.url();
                options.http.connectTimeoutMs = 500;
                options.http.totalTimeoutMs = 800;
                soak::GameWorld world(options);
                soak::Navigator nav(world);
                ASSERT_TRUE(nav.navigateTo({form.screen, 0, 1, 0, form.screen == soak::Target::Kind::Comment
                                                                      ? "CommentSence"
                                                                      : "DelAccountSence"}));
                if (form.screen == soak::Target::Kind::Comment) {
                    world.tap(world.visibleWithTexture("comment_editbox_bg.png"));
                    engine::InputEvent text;
                    text.kind = engine::InputEvent::Kind::Text;
                    text.text = "the hamsters are too fast";
                    world.queue(text);
                    world.frames(1);
                }
                world.tap(world.visibleWithTexture(form.commit));
                world.runtime().http().waitIdle();
                world.frames(2);
                EXPECT_TRUE(world.visibleWithTexture("resultbg.png")) << "no thank-you panel";
                // The panel's own back button, drawn over the scene's buttons of the same look.
                const engine::Node* back = nullptr;
                for (const engine::Node* n : world.visibleNodes())
                    if (n->dumpTexture() == form.panelBack) back = n;
                world.tap(back);
                world.settle();
                EXPECT_EQ(world.layer(), "MenuSence");
            }
            const auto lines = log.naming(form.path);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
            EXPECT_TRUE(sentinelKept(data.path()));
            std::printf("%-14s %-20s %s\n", failureName(how), form.path, lines[0].text.c_str());
        }
    }
}
