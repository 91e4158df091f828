#pragma once
// One run of Convert Legacy Files: the documents converted from the records of a shop disk are
// gathered first and saved together at the end. Before an existing file is replaced the user is
// asked once, as copies ask (Yes replaces them, No keeps them and saves the others, Cancel saves
// nothing); parts, mults and shapes follow that one policy. A document that replaces a file keeps
// from it what the records cannot hold: a part the patterns of its second web and the measuring
// system and exact sizes of its tools, a shape its kind, a mult its measuring system.
// The end list is always shown: first every record or file not converted with its cause and the
// tools the tool catalogue does not hold, then the files written, replaced and kept, and what was
// kept from the files replaced.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMultDoc;
class CPartDoc;
class CPartTool;
class CPattern;
class CShapeDoc;
class CSmartDoc;
namespace fw {
class FileException;
}

class LegacyConversion {
public:
    static constexpr const char* kCaption = "Convert Legacy Files";

    LegacyConversion();
    ~LegacyConversion();
    LegacyConversion(const LegacyConversion&) = delete;
    LegacyConversion& operator=(const LegacyConversion&) = delete;

    // A record or file that is not converted, with its cause.
    void Refuse(std::string problem);
    // Stops gathering: the user cancelled at a question of the run.
    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }

    // A converted document, saved at the end under the path its key fields build, in the order
    // added. One that would not load again once saved (a value the document's own reader
    // refuses) is refused, named `what` with the reader's cause. A document that replaces a file
    // first takes from it what its record cannot hold (see above). A mult is completed (its
    // parts taken from their part files) just before its save, once the parts added before it are
    // saved.
    // `toolsGiven`: how many of the part's tools the part file it replaces gave (PatternTool).
    void AddPart(std::unique_ptr<CPartDoc> part, const std::string& what, std::size_t toolsGiven);
    void AddMult(std::unique_ptr<CMultDoc> mult, std::function<void(CMultDoc&)> complete, const std::string& what);
    void AddShape(std::unique_ptr<CShapeDoc> shape, const std::string& what);

    // The part file at the path that a converted part replaces, read as parts are read (its
    // tools from the catalogue); nullptr when there is none or it can't be read.
    static std::unique_ptr<CPartDoc> ReplacedPart(const std::string& path);

    // The tool a pattern `read` from a record (with a tool) takes. A record holds neither a tool's
    // measuring system nor a size finer than it shows: the tool of `replaced`, the pattern at the
    // same place in the part file being replaced (nullptr: none), gives them when that pattern
    // makes the very record read (place, counts, plane and tool); otherwise the catalogue's tool
    // (CatalogueTool, which notes a tool the catalogue lacks). Counts in `given` each tool so
    // taken that the catalogue would not have given.
    const CPartTool* PatternTool(const CPattern& read, const CPattern* replaced, int measuringSystem,
                                 const std::string& user, std::size_t& given);

    // Asks about the files that exist, saves, and shows the end list. Done once; a run destroyed
    // without it (left by an exception) saves nothing and asks nothing.
    void Finish();

private:
    struct Converted;
    struct MissingTool;

    void Add(std::unique_ptr<CSmartDoc> doc, std::string target, std::string what);
    void LoadCatalogue();
    // The tool of the catalogue (the tool directory) with the recorded tool's type code and
    // orientation whose sizes are the recorded sizes, or else are them once rounded as a record
    // rounds a size (to a 64th, or metric); of several, the first in the measuring system given
    // (the part's), else the first by name; nullptr when the catalogue has none.
    const CPartTool* FindCatalogueTool(const CPartTool& recorded, int measuringSystem);
    // FindCatalogueTool; a tool it does not find is listed as not found for `user`.
    const CPartTool* CatalogueTool(const CPartTool& recorded, int measuringSystem, const std::string& user);
    void SaveAll();
    // Moves the files a commit could not place from the written ones to those not converted.
    void Unplaced(const std::vector<fw::FileException>& failures);
    std::string EndList() const;

    std::vector<Converted> converted_;
    std::map<std::string, std::size_t> targets_;   // case-blind name -> index in converted_
    std::vector<std::unique_ptr<CPartTool>> catalogue_;
    bool catalogueLoaded_ = false;
    std::vector<MissingTool> missingTools_;
    std::map<std::string, std::size_t> missingToolIndex_;   // short name -> index in missingTools_
    std::vector<std::string> written_, replaced_, kept_, problems_;
    std::vector<std::pair<std::string, std::string>> keptFrom_;   // file replaced, what was taken from it
    bool cancelled_ = false;
    bool finished_ = false;
};
