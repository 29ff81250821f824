#include "file_facts.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace {

// The attributes that a replacement keeps: the archive bit is the system's
// (set by any write), the read-only one is refused before.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

constexpr SECURITY_INFORMATION SecurityParts =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// The file's owner, group and access list, in the system's own text form
// (SDDL): the same rights give the same text. Empty when they could not be
// read.
std::string SecurityOf(HANDLE file)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, SecurityParts, nullptr, nullptr, nullptr, nullptr, &descriptor) !=
        ERROR_SUCCESS)
        return "";
    char* text = nullptr;
    const bool converted = ::ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1,
                                                                                  SecurityParts, &text, nullptr);
    std::string security = converted ? text : "";
    ::LocalFree(text);
    ::LocalFree(descriptor);
    return security;
}

} // namespace

FileFacts FactsOf(const FileHandle& file)
{
    FileFacts facts;
    BY_HANDLE_FILE_INFORMATION information{};
    const std::string security = SecurityOf(file.Get());
    facts.complete = ::GetFileInformationByHandle(file.Get(), &information) && !security.empty();
    facts.links = information.nNumberOfLinks;
    facts.mode = information.dwFileAttributes & KeptAttributes;
    facts.attributes = {{"security", security}};
    return facts;
}

void Adopt(FileHandle& file, const FileFacts& facts)
{
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic)) {
        basic.FileAttributes = (basic.FileAttributes & ~KeptAttributes) | facts.mode;
        ::SetFileInformationByHandle(file.Get(), FileBasicInfo, &basic, sizeof basic);
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (facts.attributes.empty() || !::ConvertStringSecurityDescriptorToSecurityDescriptorA(
                                        facts.attributes.front().second.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return;
    PSID owner = nullptr, group = nullptr;
    PACL list = nullptr;
    BOOL present = FALSE, defaulted = FALSE;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
    ::GetSecurityDescriptorGroup(descriptor, &group, &defaulted);
    ::GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted);
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    // An access list that inherits from the folder stays so; one that does
    // not stays apart from it.
    const SECURITY_INFORMATION inheritance =
        control & SE_DACL_PROTECTED ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
    ::SetSecurityInfo(file.Get(), SE_FILE_OBJECT, SecurityParts | inheritance, owner, group, list, nullptr);
    ::LocalFree(descriptor);
}
