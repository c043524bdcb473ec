/*
 * Holds the room types and picked photos for the room form and sends its requests. The look-up and
 * the two pickers store their results in members, which listeners then read through the getters.
 * creatednewrooms() does not use those members: it builds the multipart body from its arguments,
 * so the caller passes the picked photos back in.
 */
#include "rooms/newroomprovider.h"

#include "ui/seams.h"

#include <QFileInfo>

void NewRoomProvider::newroomtypeget(crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.busy = &busy_;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/room-types"), HeaderSet::TokenJson), this, rules,
        nullptr,
        crud::decoded(&newroomtype::newRoomtypeFromJson,
            [this](QList<newroomtype::NewRoomtype> types) {
                roomtypes_ = std::move(types);
                // Rebuilt from roomtypes_ because `types` has been moved from; the two lists stay
                // in step, so a name's index is also its type's index.
                typeNames_.clear();
                for (const newroomtype::NewRoomtype &t : std::as_const(roomtypes_))
                    typeNames_.append(t.type.value_or(QStringLiteral("null")));
            }),
        std::move(done));
}

void NewRoomProvider::displayimagepickergallary(QWidget *parent)
{
    FileDialogSeam::pickFor(this, parent, {}, [this](const QStringList &paths) {
        displayPhotoPath_ = paths.first();
        displayPhotoName_ = QFileInfo(paths.first()).fileName();
        notifyListeners();
    });
}

void NewRoomProvider::roomimagepicker(QWidget *parent)
{
    FileDialogSeam::Options options;
    options.multiple = true;
    FileDialogSeam::pickFor(this, parent, options, [this](const QStringList &paths) {
        roomPhotos_ = paths;
        // Kept apart from the list and not reset here, so hasRoomPhotos() stays true from the
        // first pick on.
        roomPhotosPicked_ = true;
        notifyListeners();
    });
}

void NewRoomProvider::creatednewrooms(QWidget *page, const RoomTexts &room,
    const QString &displayPhotoPath, const QStringList &roomPhotos, const QStringList &videoIds,
    const crud::OwnWords &words, crud::Completion done)
{
    MultipartBody body;
    body.fields = {
        {QStringLiteral("number"), room.number},
        {QStringLiteral("type"), room.type},
        {QStringLiteral("situate"), room.situate},
        {QStringLiteral("facing"), room.facing},
        {QStringLiteral("beds"), room.beds},
        {QStringLiteral("rate"), room.rate},
        {QStringLiteral("area"), room.area},
        {QStringLiteral("bath"), room.bath},
        {QStringLiteral("description"), room.description},
        {QStringLiteral("occupancy"), room.occupancy},
    };
    // Each id gets its own indexed field, counted from 0: two ids become video[0] and video[1].
    for (int i = 0; i < videoIds.size(); ++i)
        body.fields.append({crud::arrayField(QStringLiteral("video"), i), videoIds.at(i)});
    if (!displayPhotoPath.isEmpty())
        body.files.append({QStringLiteral("display_photo"), displayPhotoPath});
    for (int i = 0; i < roomPhotos.size(); ++i)
        body.files.append({crud::arrayField(QStringLiteral("photo"), i), roomPhotos.at(i)});

    // No busy flag is handed over, so busy() keeps meaning the type look-up alone; the page marks
    // its own save.
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = crud::Console::Always;
    rules.ownWords = words;
    crud::send(ServiceRequest::post(QStringLiteral("/api/rooms"), body, HeaderSet::TokenMultipart),
        this, rules, page, {}, std::move(done));
}
