#include "file_facts.h"

bool NewFileCouldTakeItsPlace(const FileFacts& earlier, bool ownNameKnown)
{
    return earlier.links == 1 // its other names would keep the old picture
           && ownNameKnown    // its own folder is known, not only a link to it
           && earlier.complete;
}

bool RenameKeepsEverything(const FileFacts& earlier, bool ownNameKnown, const FileFacts* replacement)
{
    return NewFileCouldTakeItsPlace(earlier, ownNameKnown)  //
           && replacement != nullptr                        // the folder took a new file
           && replacement->complete                         //
           && replacement->owner == earlier.owner           // an ordinary user cannot give a file away
           && replacement->group == earlier.group           //
           && replacement->mode == earlier.mode             // the system may drop a set-group-ID bit
           && replacement->attributes == earlier.attributes // the access list exactly: none where it had none
           && replacement->flags == earlier.flags;          // a flag that only an administrator may set
}
