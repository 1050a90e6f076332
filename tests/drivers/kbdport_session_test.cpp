// The privileged helper's session on a fake sysfs tree, in its own time: what it binds, what
// it gives back and when, and what it refuses.
#include "drivers/linux/kbdport_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drivers/linux/kbdport_protocol.h"
#include "fake_serio_tree.h"

namespace zt {
namespace {

using kbdport::KbdPortSession;
using testing::FakeSerioTree;

// Lease length given to every session. A lease taken or renewed at time t still holds at t +
// kLease - 1 and lapses at exactly t + kLease, as the keep-alive test traces.
constexpr int kLease = 30000;

// All sessions made in one test share the single fake tree, so a second session sees the first
// one's binding; this is how "one holder across helpers" is checked.
class KbdPortSessionTest : public ::testing::Test {
  protected:
    // The loader is optional and defaults to null; only the raw-driver loading test passes one,
    // and it creates the driver folder itself.
    std::unique_ptr<KbdPortSession> MakeSession(std::function<bool()> loader = nullptr) {
        return std::make_unique<KbdPortSession>(tree_.Roots(), kLease, std::move(loader), 0);
    }
    // Acquires and checks that the answer carries the raw node.
    void ExpectAcquired(KbdPortSession& session, std::int64_t now) {
        // Handle takes the request text and the current time, and answers with text plus a
        // descriptor that is negative when nothing is handed over.
        const KbdPortSession::Reply reply = session.Handle(kbdport::kAcquire, now);
        ASSERT_EQ(reply.text, "OK");
        ASSERT_GE(reply.fd, 0);
        struct stat info {};
        ASSERT_EQ(::fstat(reply.fd, &info), 0);
        struct stat node {};
        ASSERT_EQ(::stat(tree_.Node().c_str(), &node), 0);
        // Matching inodes proves the descriptor is the tree's own node, not some other file that
        // merely opened.
        EXPECT_EQ(info.st_ino, node.st_ino);
        ::close(reply.fd);
        // DriverControl reads the port's drvctl, so this shows the session wrote serio_raw there
        // while binding.
        EXPECT_EQ(tree_.DriverControl(), "serio_raw");
        EXPECT_TRUE(session.Holding());
    }

    FakeSerioTree tree_;
};

TEST_F(KbdPortSessionTest, AcquireBindsTheRawDriverAndReleaseGivesTheKeyboardBack) {
    auto session = MakeSession();
    ExpectAcquired(*session, 0);
    // One holder at a time, also across helpers.
    EXPECT_EQ(session->Handle(kbdport::kAcquire, 1).text, "ERR inuse");
    auto other = MakeSession();
    // A second session finds the port bound through the shared tree and refuses as well.
    EXPECT_EQ(other->Handle(kbdport::kAcquire, 1).text, "ERR inuse");

    EXPECT_EQ(session->Handle(kbdport::kRelease, 2).text, "OK");
    // Release writes atkbd back into drvctl.
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    EXPECT_FALSE(session->Holding());
    // The second release is still answered OK.
    EXPECT_EQ(session->Handle(kbdport::kRelease, 3).text, "OK");  // nothing held: nothing done
    // Once released, the other session can take the port.
    ExpectAcquired(*other, 4);
}

TEST_F(KbdPortSessionTest, TheLeaseLapsesWithoutKeepAlivesAndEachKeepAliveRenewsIt) {
    auto session = MakeSession();
    // A keep-alive is only accepted while a lease is held.
    EXPECT_EQ(session->Handle(kbdport::kKeepAlive, 0).text, "ERR notheld");
    ExpectAcquired(*session, 1000);
    // Deadline is 1000 + 30000 = 31000; the tick at 30999 leaves the port held.
    session->Tick(1000 + kLease - 1);
    EXPECT_TRUE(session->Holding());
    EXPECT_EQ(session->Handle(kbdport::kKeepAlive, 20000).text, "OK");
    // Renewal counts from the keep-alive's time, not the acquire's: 20000 + 30000 = 50000.
    EXPECT_EQ(session->LeaseDeadline(), 20000 + kLease);
    session->Tick(20000 + kLease - 1);
    EXPECT_EQ(tree_.DriverControl(), "serio_raw");
    // A tick at exactly the deadline ends the lease and gives the port back.
    session->Tick(20000 + kLease);
    EXPECT_FALSE(session->Holding());
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    EXPECT_EQ(session->Handle(kbdport::kKeepAlive, 60000).text, "ERR notheld");
}

TEST_F(KbdPortSessionTest, APortLeftOnTheRawDriverIsGivenBackAtStartUnlessAHelperHoldsIt) {
    auto holder = MakeSession();
    ExpectAcquired(*holder, 0);
    // Acquiring leaves a binding record next to the tree, which a later start uses to tell its own
    // bindings from others.
    EXPECT_TRUE(std::filesystem::exists(kbdport::BindingRecordPath(tree_.Roots())));
    tree_.BindTo("serio_raw");  // as the kernel shows it now
    // drvctl is emptied so that any write made by the repair would show.
    FakeSerioTree::Write(tree_.Port() + "/drvctl", "");
    // A fresh session's repair finds the record but leaves drvctl untouched while the holder is
    // still alive.
    MakeSession()->RepairStaleBinding();
    EXPECT_EQ(tree_.DriverControl(), "");  // the running helper's binding is left alone

    // Destroying the holding session releases the port and deletes the record.
    holder.reset();  // a helper that ends gives the port back, and its record goes
    EXPECT_EQ(tree_.DriverControl(), "atkbd");
    EXPECT_FALSE(std::filesystem::exists(kbdport::BindingRecordPath(tree_.Roots())));
}

TEST_F(KbdPortSessionTest, AtStartOnlyABindingAHelperMadeIsRepaired) {
    struct Case {
        const char* what;
        bool recorded;           // a helper that died left its record
        const char* recordName;  // the port the record names
        const char* bindMode;
        const char* drvctl;  // after the repair
    };
    // Only a record naming this port with bind_mode auto leads to a rescan; a manual mode or a
    // record of another port stops the repair, and no record means a hand binding.
    const std::vector<Case> cases{
        // The kernel picks the system's driver for the port again.
        {"a helper's binding", true, "serio0", "auto\n", "rescan"},
        {"bound to serio_raw by hand", false, "", "auto\n", ""},
        {"bound by hand, to be bound by hand only", false, "", "manual\n", ""},
        {"a helper's binding an administrator then made manual", true, "serio0", "manual\n", ""},
        {"a record of another port", true, "serio7", "auto\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses its own tree, so the fixture's tree_ is still untouched for the check at
        // the end.
        FakeSerioTree tree;
        tree.BindTo("serio_raw");
        FakeSerioTree::Write(tree.Port() + "/bind_mode", c.bindMode);
        if (c.recorded) {
            FakeSerioTree::Write(kbdport::BindingRecordPath(tree.Roots()), c.recordName);
        }
        KbdPortSession(tree.Roots(), kLease, nullptr, 0).RepairStaleBinding();
        // A record survives when no repair was done, as with the manual and other-port cases, and
        // is removed once drvctl got its rescan.
        EXPECT_EQ(tree.DriverControl(), c.drvctl);
        // A record is kept only while its binding may still need the repair.
        EXPECT_EQ(std::filesystem::exists(kbdport::BindingRecordPath(tree.Roots())),
                  c.recorded && std::string(c.drvctl).empty());
    }
    // A record whose port no longer sits on serio_raw is only forgotten.
    FakeSerioTree::Write(kbdport::BindingRecordPath(tree_.Roots()), "serio0");
    // tree_ was never bound to serio_raw here, so the repair writes nothing and only deletes the
    // record.
    MakeSession()->RepairStaleBinding();
    EXPECT_EQ(tree_.DriverControl(), "");
    EXPECT_FALSE(std::filesystem::exists(kbdport::BindingRecordPath(tree_.Roots())));
}

TEST_F(KbdPortSessionTest, OnlyTheThreeRequestsAreTakenAndNothingIsReadFromThem) {
    auto session = MakeSession();
    // Matching is on the exact text: case, leading or trailing blanks, newlines, arguments, an
    // embedded NUL (the nine-character string keeps it), overlong input and lowercase words are
    // all refused.
    const std::vector<std::string> refused{"",
                                           "acquire",
                                           "ACQUIRE ",
                                           "ACQUIRE\n",
                                           " RELEASE",
                                           "BIND atkbd",
                                           "ACQUIRE /dev/sda",
                                           "RELEASE serio_raw",
                                           std::string("ACQUIRE\0x", 9),
                                           std::string(200, 'A'),
                                           "rescan"};
    for (const std::string& request : refused) {
        SCOPED_TRACE(request);
        EXPECT_EQ(session->Handle(request, 0).text, "ERR request");
        EXPECT_FALSE(session->Holding());
    }
    // No refused request wrote drvctl.
    EXPECT_EQ(tree_.DriverControl(), "");
}

TEST_F(KbdPortSessionTest, APortThatIsNotOursToTakeIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void(FakeSerioTree&)> make;
        const char* answer;
        const char* drvctl;  // after the refusal
    };
    // Faults found before binding leave drvctl empty; faults found after serio_raw was bound (a
    // missing, plain-file, linked or misnamed node) put atkbd back.
    const std::vector<Case> cases{
        {"no keyboard port",
         [](FakeSerioTree& t) {
             FakeSerioTree::Write(t.Port() + "/description", "i8042 AUX2 port\n");
         },
         "ERR noport", ""},
        {"untranslated port",
         [](FakeSerioTree& t) { FakeSerioTree::Write(t.Port() + "/id/type", "01\n"); },
         "ERR untranslated", ""},
        {"bound by hand", [](FakeSerioTree& t) { t.BindTo("serio_raw"); }, "ERR inuse", ""},
        {"manual binding",
         [](FakeSerioTree& t) { FakeSerioTree::Write(t.Port() + "/bind_mode", "manual\n"); },
         "ERR inuse", ""},
        {"no raw driver",
         [](FakeSerioTree& t) {
             // With the driver folder gone and a null loader, the session cannot get serio_raw.
             std::filesystem::remove(t.Sys() + "/bus/serio/drivers/serio_raw");
         },
         "ERR noserioraw", ""},
        {"no node after the bind",
         [](FakeSerioTree& t) { std::filesystem::remove_all(t.Port() + "/misc"); }, "ERR bind",
         "atkbd"},
        {"a node that is a plain file",
         [](FakeSerioTree& t) {
             std::filesystem::remove(t.Node());
             // A regular file where the device node should be is refused at the open.
             FakeSerioTree::Write(t.Node(), "");
         },
         "ERR open", "atkbd"},
        {"a node that is a link",
         [](FakeSerioTree& t) {
             std::filesystem::remove(t.Node());
             // A node that is a symbolic link is not opened either, even though its target exists.
             std::filesystem::create_symlink("/dev/null", t.Node());
         },
         "ERR open", "atkbd"},
        {"a node name that is not serio_raw's",
         [](FakeSerioTree& t) {
             std::filesystem::rename(t.Port() + "/misc/serio_raw0", t.Port() + "/misc/serio_rawX");
         },
         "ERR bind", "atkbd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSerioTree tree;
        c.make(tree);
        KbdPortSession session(tree.Roots(), kLease, nullptr, 0);
        const KbdPortSession::Reply reply = session.Handle(kbdport::kAcquire, 0);
        EXPECT_EQ(reply.text, c.answer);
        // No refusal hands out a descriptor.
        EXPECT_LT(reply.fd, 0);
        EXPECT_FALSE(session.Holding());
        EXPECT_EQ(tree.DriverControl(), c.drvctl);
        // Even the cases that bound and then rolled back leave no binding record.
        EXPECT_FALSE(std::filesystem::exists(kbdport::BindingRecordPath(tree.Roots())));
    }
}

TEST_F(KbdPortSessionTest, TheRawDriverIsLoadedWhenTheKernelDoesNotKnowItYet) {
    // The driver folder is removed so the session has to call the loader.
    std::filesystem::remove(tree_.Sys() + "/bus/serio/drivers/serio_raw");
    int loads = 0;
    auto session = MakeSession([&] {
        ++loads;
        // The loader makes the driver known by creating its folder and reports success.
        std::filesystem::create_directory(tree_.Sys() + "/bus/serio/drivers/serio_raw");
        return true;
    });
    ExpectAcquired(*session, 0);
    // The loader runs exactly once per acquire that needs it.
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace zt
