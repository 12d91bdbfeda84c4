#pragma once
// A scratch folder for the platform's file tests. Each test gets a fresh folder and may change
// the current folder and the drive variables; all three are put back afterwards. File modes
// and mounts are the POSIX side's own; their cases are built there alone.
#include "tests/unit/TestSupport.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#ifndef _WIN32
#include <array>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, file modes bind this process as they bind an ordinary user, root
// included: the capabilities that let root read, write and search past them are set aside,
// and taken back at the end. So tests of refused access run in every account.
class TFileModesEnforced {
  public:
    TFileModesEnforced() {
        TCapabilities data = Own();
        for (size_t i = 0; i < data.size(); ++i)
            savedEffective_[i] = data[i].effective;
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            data[capability / 32].effective &= ~(1u << (capability % 32));
        Set(data);
    }
    // Effective capabilities that stayed permitted can be raised again.
    ~TFileModesEnforced() {
        TCapabilities data = Own();
        for (size_t i = 0; i < data.size(); ++i)
            data[i].effective = savedEffective_[i];
        Set(data);
    }
    TFileModesEnforced(const TFileModesEnforced &) = delete;
    TFileModesEnforced &operator=(const TFileModesEnforced &) = delete;

  private:
    using TCapabilities = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    static TCapabilities Own() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        TCapabilities data{};
        if (syscall(SYS_capget, &header, data.data()) != 0)
            ADD_FAILURE() << "cannot read the capabilities: " << std::strerror(errno);
        return data;
    }
    static void Set(TCapabilities data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capset, &header, data.data()) != 0)
            ADD_FAILURE() << "cannot set the capabilities: " << std::strerror(errno);
    }

    std::array<uint32_t, _LINUX_CAPABILITY_U32S_3> savedEffective_{};
};
#endif

class OsTestFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFolder_ = std::filesystem::current_path();
        savedDrives_ = Variable("KESTROVA_DRIVES");
        savedHome_ = Variable("HOME");
        root_ = MakeTempFolder("kv-os-").string();
    }

    void TearDown() override {
        std::filesystem::current_path(savedFolder_);
        Restore("KESTROVA_DRIVES", savedDrives_);
        Restore("HOME", savedHome_);
#ifndef _WIN32
        if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
#endif
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The host path of a name under the scratch folder.
    std::string At(const std::string &relative) const { return root_ + "/" + relative; }

    // Makes a file, and the folders it needs.
    void MakeFile(const std::string &relative, const std::string &content = "") const {
        std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
        std::ofstream(At(relative), std::ios::binary) << content;
    }

    void MakeFolder(const std::string &relative) const {
        std::filesystem::create_directories(At(relative));
    }

    std::string ReadFile(const std::string &relative) const {
        std::ifstream in(At(relative), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void UseDrives(const std::string &table) { SetVariable("KESTROVA_DRIVES", table); }

    // A name in the scratch folder in drive form: through drive c, which the fixture maps to
    // the folder, or on Windows, where drives are the system's, through the folder's own drive.
    std::string OnDrive(const std::string &name) const {
        return (kDrivesAreTheSystems ? root_ : std::string("c:")) + "\\" + name;
    }

#ifndef _WIN32
    // Mounts a tmpfs of `size` (such as "1m") on a new folder; empty when the system refuses,
    // with the reason in mountRefusal_.
    std::string MountTmpfs(const std::string &relative, const std::string &size) {
        MakeFolder(relative);
        const std::string options = "size=" + size;
        if (mount("tmpfs", At(relative).c_str(), "tmpfs", 0, options.c_str()) != 0) {
            mountRefusal_ = std::strerror(errno);
            return "";
        }
        mounted_ = At(relative);
        return mounted_;
    }
#endif

    std::string root_;
    std::string mountRefusal_;

  private:
    static std::optional<std::string> Variable(const char *name) {
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    static void Restore(const char *name, const std::optional<std::string> &value) {
        if (value)
            SetVariable(name, *value);
        else
            UnsetVariable(name);
    }

    std::filesystem::path savedFolder_;
    std::optional<std::string> savedDrives_, savedHome_;
    std::string mounted_;
};
