#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zt {

// An owning, ordered list of the users of a fingerprint or touch-memory module.
template <typename User>
class TUserList {
public:
    TUserList() = default;
    TUserList(const TUserList&) = delete;
    TUserList& operator=(const TUserList&) = delete;

    User& Add(std::unique_ptr<User> user) { return *users_.emplace_back(std::move(user)); }
    User& AddNew() { return Add(std::make_unique<User>()); }
    // Frees and removes one user; an index outside the list is ignored.
    void Delete(std::size_t index) {
        if (index < users_.size()) {
            users_.erase(users_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    std::size_t Count() const { return users_.size(); }
    User& GetUser(std::size_t index) const { return *users_.at(index); }
    void Clear() { users_.clear(); }

    // Replaces the users by copies of the source's, in order.
    void Assign(const TUserList& source) {
        if (&source == this) {
            return;
        }
        Clear();
        for (const auto& user : source.users_) {
            AddNew().Assign(*user);
        }
    }

    auto begin() const { return users_.begin(); }
    auto end() const { return users_.end(); }

private:
    std::vector<std::unique_ptr<User>> users_;
};

}  // namespace zt
