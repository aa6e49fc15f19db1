// The flat C interface of the window-server library (libSkyLight.so). The system bridge never
// links against it: it opens the library by path and looks every function up by name, so that a
// library without some of them only turns the matching features off.
#pragma once

#include <stddef.h>
#include <stdint.h>

// A reference-counted value: a number, text, data, array or dictionary.
typedef struct SLSValue* SLSValueRef;
// An Accessibility element.
typedef struct __AXUIElement* AXUIElementRef;
// The operation that the bridged Desktop move submits.
struct SLSAsynchronousBridgedWindowManagementOperation;

extern "C" {

// Values cross the interface as JSON inside a counted object; data is an array of byte values.
SLSValueRef SLSValueCreateWithJSON(const char* json);
char* SLSValueCopyJSON(SLSValueRef value);
void SLSRelease(SLSValueRef value);
void SLSFree(void* text);

// Connects the library to the desktop the app runs on (a wynfold::platform::PlatformBackend).
void WSInstallBackend(void* backend);

int32_t SLSMainConnectionID(void);
SLSValueRef SLSCopyManagedDisplaySpaces(int32_t connection);
SLSValueRef SLSCopySpacesForWindows(int32_t connection, uint32_t selectorMask, SLSValueRef windows);
SLSValueRef SLSCopyWindowsWithOptionsAndTags(int32_t connection, int32_t owner, SLSValueRef spaces,
                                             uint32_t options, uint64_t* setTags,
                                             uint64_t* clearTags);
int32_t _AXUIElementGetWindow(AXUIElementRef element, uint32_t* window);
AXUIElementRef _AXUIElementCreateWithRemoteToken(SLSValueRef token);

// The library's small lookup of named types, standing in for an object runtime: a class by
// name, an instance method by selector, and allocation and release of instances.
const void* SLSClassNamed(const char* name);
void* SLSClassInstanceMethod(const void* cls, const char* selector);
struct SLSAsynchronousBridgedWindowManagementOperation* SLSClassAlloc(const void* cls);
void SLSObjectRelease(struct SLSAsynchronousBridgedWindowManagementOperation* object);
}

// The instance method "initWithWindows:spaceID:" of the move operation class.
typedef struct SLSAsynchronousBridgedWindowManagementOperation* (*SLSMoveOperationInit)(
    struct SLSAsynchronousBridgedWindowManagementOperation* self, SLSValueRef windows,
    uint64_t spaceID);
// The library's internal perform function, found through the image's symbol table.
typedef void (*SLSPerformOperation)(
    struct SLSAsynchronousBridgedWindowManagementOperation* operation);

// Names the bridge looks for.
#define SLS_MOVE_OPERATION_CLASS "SLSBridgedMoveWindowsToManagedSpaceOperation"
#define SLS_MOVE_OPERATION_INIT "initWithWindows:spaceID:"
#define SLS_PERFORM_SYMBOL                                                                         \
    "_ZL54SLSPerformAsynchronousBridgedWindowManagementOperationP47SLSAsynchronousBridgedWindowMa" \
    "nagementOperation"
