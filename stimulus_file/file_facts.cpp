#include "file_facts.h"

bool NewFileCouldTakeItsPlace(const FileFacts& earlier, bool renamable)
{
    return renamable             // its own folder known, no mount on the name, names that may go
           && earlier.links == 1 // its other names would keep the old picture
           && earlier.complete;
}

bool RenameKeepsEverything(const FileFacts& earlier, const FileFacts& replacement)
{
    return replacement.complete                            //
           && replacement.owner == earlier.owner           // an ordinary user cannot give a file away
           && replacement.group == earlier.group           //
           && replacement.mode == earlier.mode             // the system may drop a set-group-ID bit
           && replacement.attributes == earlier.attributes // the access list exactly: none where it had none
           && replacement.flags == earlier.flags;          // a flag that only an administrator may set
}
