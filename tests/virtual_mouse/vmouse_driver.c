/* ventrio_vmouse.sys: the mouse as Windows' HID class driver sees it, for tests under Wine. A HID
 * minidriver for two root-enumerated devices, the mouse's command interface and its vendor input
 * interface, each with the report descriptor of the real one. Behind the reports runs the
 * simulated firmware, in virtual-mouse.exe: every report the class driver hands down becomes one
 * exchange on a named pipe (vmouse_protocol.h).
 *
 * A test fixture for Wine alone, never shipped. It imports nothing but the kernel and the class
 * driver: Wine takes a driver that imports kernel32 for an ordinary DLL and calls its entry point
 * as DllMain. */
#include <ntddk.h>

#include "vmouse_protocol.h"

/* What a HID minidriver registers and is given; the DDK's hidport.h, which the cross compiler
 * does not carry. */
typedef struct {
    ULONG Revision;
    PDRIVER_OBJECT DriverObject;
    PUNICODE_STRING RegistryPath;
    ULONG DeviceExtensionSize;
    BOOLEAN DevicesArePolled;
    UCHAR Reserved[3];
} MINIDRIVER_REGISTRATION;

typedef struct {
    PDEVICE_OBJECT PhysicalDeviceObject;
    PDEVICE_OBJECT NextDeviceObject;
    PVOID MiniDeviceExtension;
} MINIDRIVER_DEVICE_EXTENSION;

typedef struct {
    ULONG Size;
    USHORT VendorID;
    USHORT ProductID;
    USHORT VersionNumber;
    USHORT Reserved[11];
} MINIDRIVER_DEVICE_ATTRIBUTES;

#include <pshpack1.h>
typedef struct {
    UCHAR bLength;
    UCHAR bDescriptorType;
    USHORT bcdHID;
    UCHAR bCountry;
    UCHAR bNumDescriptors;
    UCHAR bReportType;
    USHORT wReportLength;
} MINIDRIVER_HID_DESCRIPTOR;
#include <poppack.h>

typedef struct {
    PUCHAR reportBuffer;
    ULONG reportBufferLen;
    UCHAR reportId;
} HID_XFER_PACKET;

NTSTATUS NTAPI HidRegisterMinidriver(MINIDRIVER_REGISTRATION *registration);

#define MINIDRIVER_REVISION 1
#define MINIDRIVER_CODE(id) CTL_CODE(FILE_DEVICE_KEYBOARD, (id), METHOD_NEITHER, FILE_ANY_ACCESS)
#define MINIDRIVER_GET_DEVICE_DESCRIPTOR MINIDRIVER_CODE(0)
#define MINIDRIVER_GET_REPORT_DESCRIPTOR MINIDRIVER_CODE(1)
#define MINIDRIVER_READ_REPORT MINIDRIVER_CODE(2)
#define MINIDRIVER_WRITE_REPORT MINIDRIVER_CODE(3)
#define MINIDRIVER_GET_STRING MINIDRIVER_CODE(4)
#define MINIDRIVER_GET_DEVICE_ATTRIBUTES MINIDRIVER_CODE(9)
#define IOCTL_HID_GET_FEATURE CTL_CODE(FILE_DEVICE_KEYBOARD, 100, METHOD_OUT_DIRECT, FILE_ANY_ACCESS)
#define IOCTL_HID_SET_FEATURE CTL_CODE(FILE_DEVICE_KEYBOARD, 100, METHOD_IN_DIRECT, FILE_ANY_ACCESS)
#define IOCTL_HID_SET_OUTPUT_REPORT \
    CTL_CODE(FILE_DEVICE_KEYBOARD, 101, METHOD_IN_DIRECT, FILE_ANY_ACCESS)
#define MINIDRIVER_STRING_MANUFACTURER 14
#define MINIDRIVER_STRING_PRODUCT 15
#define MINIDRIVER_STRING_SERIAL 16

#define MOUSE_VENDOR_ID 0x04D9
#define MOUSE_PRODUCT_ID 0xB5D9

/* The command interface: vendor page 0xFF00, no report ids, 8 bytes of feature, 64 of input and
 * of output behind the report id byte: the 9- and 65-byte reports of the real mouse. */
static const UCHAR command_descriptor[] = {
    0x06, 0x00, 0xFF,       /* Usage Page (0xFF00) */
    0x0A, 0x00, 0xFF,       /* Usage (0xFF00) */
    0xA1, 0x01,             /* Collection (Application) */
    0x15, 0x00,             /*   Logical Minimum (0) */
    0x26, 0xFF, 0x00,       /*   Logical Maximum (255) */
    0x75, 0x08,             /*   Report Size (8) */
    0x09, 0x01, 0x95, 0x08, /*   Usage (1), Report Count (8) */
    0xB1, 0x02,             /*   Feature (Data, Variable, Absolute) */
    0x09, 0x02, 0x95, 0x40, /*   Usage (2), Report Count (64) */
    0x81, 0x02,             /*   Input (Data, Variable, Absolute) */
    0x09, 0x03, 0x95, 0x40, /*   Usage (3), Report Count (64) */
    0x91, 0x02,             /*   Output (Data, Variable, Absolute) */
    0xC0,                   /* End Collection */
};

/* The vendor input interface: page 0xFF01, usage 1, event reports with report id 6. */
static const UCHAR event_descriptor[] = {
    0x06, 0x01, 0xFF,       /* Usage Page (0xFF01) */
    0x09, 0x01,             /* Usage (1) */
    0xA1, 0x01,             /* Collection (Application) */
    0x85, 0x06,             /*   Report ID (6) */
    0x15, 0x00,             /*   Logical Minimum (0) */
    0x26, 0xFF, 0x00,       /*   Logical Maximum (255) */
    0x75, 0x08,             /*   Report Size (8) */
    0x09, 0x01, 0x95, 0x07, /*   Usage (1), Report Count (7) */
    0x81, 0x02,             /*   Input (Data, Variable, Absolute) */
    0xC0,                   /* End Collection */
};

#define COMMAND_FEATURE_LENGTH 9
#define COMMAND_REPORT_LENGTH 65

struct vmouse_device {
    BOOL events; /* the vendor input interface, else the command interface */
    volatile LONG removed;
};

static struct vmouse_device *device_of(DEVICE_OBJECT *device) {
    return ((MINIDRIVER_DEVICE_EXTENSION *)device->DeviceExtension)->MiniDeviceExtension;
}

static void pause_ms(LONG milliseconds) {
    LARGE_INTEGER interval;
    interval.QuadPart = -10000LL * milliseconds;
    KeDelayExecutionThread(KernelMode, FALSE, &interval);
}

/* The firmware's end of the pipe; NULL when it cannot be reached. Every instance may be busy with
 * another exchange for a moment. */
static HANDLE open_pipe(void) {
    UNICODE_STRING name;
    OBJECT_ATTRIBUTES attributes;
    IO_STATUS_BLOCK io;
    HANDLE pipe = NULL;
    NTSTATUS status;
    int attempt;
    RtlInitUnicodeString(&name, L"\\??\\pipe\\" VMOUSE_PIPE_LEAF);
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL,
                               NULL);
    for (attempt = 0; attempt < 200; ++attempt) {
        status = ZwCreateFile(&pipe, GENERIC_READ | GENERIC_WRITE | SYNCHRONIZE, &attributes, &io,
                              NULL, 0, 0, FILE_OPEN, FILE_SYNCHRONOUS_IO_NONALERT, NULL, 0);
        if (NT_SUCCESS(status)) return pipe;
        if (status != STATUS_PIPE_NOT_AVAILABLE && status != STATUS_INSTANCE_NOT_AVAILABLE &&
            status != STATUS_PIPE_BUSY)
            return NULL;
        pause_ms(5);
    }
    return NULL;
}

/* One exchange with the firmware; the number of reply bytes, or -1 when the firmware cannot be
 * reached. */
static int exchange(UCHAR operation, UCHAR interface_kind, const UCHAR *data, USHORT length,
                    UCHAR *status, UCHAR *reply, USHORT reply_size) {
    UCHAR request[4 + 128];
    UCHAR answer[3 + 128];
    IO_STATUS_BLOCK io;
    HANDLE pipe;
    ULONG read;
    int i;

    if (length > 128) return -1;
    request[0] = operation;
    request[1] = interface_kind;
    request[2] = (UCHAR)(length & 0xFF);
    request[3] = (UCHAR)(length >> 8);
    for (i = 0; i < length; ++i) request[4 + i] = data[i];

    if (!(pipe = open_pipe())) return -1;
    if (!NT_SUCCESS(ZwWriteFile(pipe, NULL, NULL, NULL, &io, request, 4 + length, NULL, NULL)) ||
        !NT_SUCCESS(ZwReadFile(pipe, NULL, NULL, NULL, &io, answer, sizeof(answer), NULL, NULL)) ||
        io.Information < 3) {
        ZwClose(pipe);
        return -1;
    }
    ZwClose(pipe);
    read = (ULONG)io.Information;
    *status = answer[0];
    {
        ULONG count = answer[1] | (answer[2] << 8);
        if (count > read - 3) count = read - 3;
        if (count > reply_size) count = reply_size;
        for (i = 0; i < (int)count; ++i) reply[i] = answer[3 + i];
        return (int)count;
    }
}

static NTSTATUS copy_out(IRP *irp, const void *data, ULONG length) {
    IO_STACK_LOCATION *stack = IoGetCurrentIrpStackLocation(irp);
    if (stack->Parameters.DeviceIoControl.OutputBufferLength < length) return STATUS_BUFFER_TOO_SMALL;
    RtlCopyMemory(irp->UserBuffer, data, length);
    irp->IoStatus.Information = length;
    return STATUS_SUCCESS;
}

/* The class driver hands a report with or without its id byte, depending on its version; the
 * firmware always takes and gives whole reports. */
static USHORT whole_report(const HID_XFER_PACKET *packet, USHORT whole, UCHAR *out) {
    ULONG i, offset = packet->reportBufferLen < whole ? 1 : 0;
    if (offset) out[0] = packet->reportId;
    for (i = 0; i < packet->reportBufferLen && i + offset < whole; ++i)
        out[i + offset] = packet->reportBuffer[i];
    return whole;
}

static HID_XFER_PACKET *packet_of(IRP *irp) {
    IO_STACK_LOCATION *stack = IoGetCurrentIrpStackLocation(irp);
    if (irp->UserBuffer) return irp->UserBuffer;
    return stack->Parameters.DeviceIoControl.Type3InputBuffer;
}

static NTSTATUS send_report(IRP *irp, UCHAR operation, USHORT whole) {
    HID_XFER_PACKET *packet = packet_of(irp);
    UCHAR report[COMMAND_REPORT_LENGTH], status = VMOUSE_FAILED;
    if (!packet || !packet->reportBuffer) return STATUS_INVALID_PARAMETER;
    whole_report(packet, whole, report);
    if (exchange(operation, VMOUSE_COMMAND_INTERFACE, report, whole, &status, NULL, 0) < 0)
        return STATUS_DEVICE_NOT_CONNECTED;
    if (status != VMOUSE_OK) return STATUS_UNSUCCESSFUL;
    irp->IoStatus.Information = packet->reportBufferLen;
    return STATUS_SUCCESS;
}

static NTSTATUS get_feature(IRP *irp) {
    HID_XFER_PACKET *packet = packet_of(irp);
    UCHAR report[COMMAND_FEATURE_LENGTH], status = VMOUSE_FAILED;
    ULONG offset, i;
    int count;
    if (!packet || !packet->reportBuffer) return STATUS_INVALID_PARAMETER;
    count = exchange(VMOUSE_GET_FEATURE, VMOUSE_COMMAND_INTERFACE, NULL, 0, &status, report,
                     sizeof(report));
    if (count < 0) return STATUS_DEVICE_NOT_CONNECTED;
    if (status != VMOUSE_OK || count == 0) return STATUS_UNSUCCESSFUL;
    offset = packet->reportBufferLen < COMMAND_FEATURE_LENGTH ? 1 : 0;
    for (i = 0; i + offset < (ULONG)count && i < packet->reportBufferLen; ++i)
        packet->reportBuffer[i] = report[i + offset];
    irp->IoStatus.Information = i;
    return STATUS_SUCCESS;
}

/* The class driver's reading thread waits here; the firmware holds the read until a report comes
 * or its wait ends, so that a removal is noticed within a tenth of a second. */
static NTSTATUS read_report(DEVICE_OBJECT *device, IRP *irp) {
    struct vmouse_device *impl = device_of(device);
    IO_STACK_LOCATION *stack = IoGetCurrentIrpStackLocation(irp);
    ULONG wanted = stack->Parameters.DeviceIoControl.OutputBufferLength, offset, i;
    UCHAR report[COMMAND_REPORT_LENGTH], status = VMOUSE_FAILED;
    UCHAR *out = irp->UserBuffer;
    int count;

    if (impl->removed) return STATUS_DELETE_PENDING;
    count = exchange(VMOUSE_READ_INPUT,
                     impl->events ? VMOUSE_EVENT_INTERFACE : VMOUSE_COMMAND_INTERFACE, NULL, 0,
                     &status, report, sizeof(report));
    if (count < 0) {
        /* No firmware: wait as a quiet mouse would instead of spinning the reading thread. */
        pause_ms(VMOUSE_READ_WAIT_MS);
        return STATUS_DEVICE_NOT_READY;
    }
    if (status != VMOUSE_OK || count == 0) return STATUS_DEVICE_NOT_READY;
    /* Without report ids the class driver asks for the report without its id byte. */
    offset = (!impl->events && wanted < COMMAND_REPORT_LENGTH) ? 1 : 0;
    for (i = 0; i + offset < (ULONG)count && i < wanted; ++i) out[i] = report[i + offset];
    irp->IoStatus.Information = i;
    return STATUS_SUCCESS;
}

static NTSTATUS get_string(IRP *irp) {
    IO_STACK_LOCATION *stack = IoGetCurrentIrpStackLocation(irp);
    ULONG index = (ULONG)(ULONG_PTR)stack->Parameters.DeviceIoControl.Type3InputBuffer & 0xFFFF;
    const WCHAR *text;
    ULONG length = 0;
    switch (index) {
        case MINIDRIVER_STRING_MANUFACTURER: text = L"Ventrio tests"; break;
        case MINIDRIVER_STRING_PRODUCT: text = L"Ventrio virtual mouse"; break;
        case MINIDRIVER_STRING_SERIAL: text = L"0001"; break;
        default: return STATUS_INVALID_PARAMETER;
    }
    while (text[length]) ++length;
    return copy_out(irp, text, (length + 1) * sizeof(WCHAR));
}

static NTSTATUS WINAPI internal_ioctl(DEVICE_OBJECT *device, IRP *irp) {
    IO_STACK_LOCATION *stack = IoGetCurrentIrpStackLocation(irp);
    struct vmouse_device *impl = device_of(device);
    const UCHAR *descriptor = impl->events ? event_descriptor : command_descriptor;
    USHORT descriptor_length =
        impl->events ? sizeof(event_descriptor) : sizeof(command_descriptor);
    NTSTATUS status;

    irp->IoStatus.Information = 0;
    switch (stack->Parameters.DeviceIoControl.IoControlCode) {
        case MINIDRIVER_GET_DEVICE_DESCRIPTOR: {
            MINIDRIVER_HID_DESCRIPTOR hid = {sizeof(hid), 0x21, 0x0111, 0, 1, 0x22,
                                             descriptor_length};
            status = copy_out(irp, &hid, sizeof(hid));
            break;
        }
        case MINIDRIVER_GET_REPORT_DESCRIPTOR:
            status = copy_out(irp, descriptor, descriptor_length);
            break;
        case MINIDRIVER_GET_DEVICE_ATTRIBUTES: {
            MINIDRIVER_DEVICE_ATTRIBUTES attributes = {sizeof(attributes), MOUSE_VENDOR_ID,
                                                       MOUSE_PRODUCT_ID, 0x0100, {0}};
            status = copy_out(irp, &attributes, sizeof(attributes));
            break;
        }
        case MINIDRIVER_GET_STRING:
            status = get_string(irp);
            break;
        case MINIDRIVER_READ_REPORT:
            status = read_report(device, irp);
            break;
        case MINIDRIVER_WRITE_REPORT:
        case IOCTL_HID_SET_OUTPUT_REPORT:
            status = impl->events ? STATUS_NOT_SUPPORTED
                                  : send_report(irp, VMOUSE_WRITE_OUTPUT, COMMAND_REPORT_LENGTH);
            break;
        case IOCTL_HID_SET_FEATURE:
            status = impl->events ? STATUS_NOT_SUPPORTED
                                  : send_report(irp, VMOUSE_SET_FEATURE, COMMAND_FEATURE_LENGTH);
            break;
        case IOCTL_HID_GET_FEATURE:
            status = impl->events ? STATUS_NOT_SUPPORTED : get_feature(irp);
            break;
        default:
            status = STATUS_NOT_SUPPORTED;
            break;
    }
    irp->IoStatus.Status = status;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS WINAPI pnp(DEVICE_OBJECT *device, IRP *irp) {
    IO_STACK_LOCATION *stack = IoGetCurrentIrpStackLocation(irp);
    MINIDRIVER_DEVICE_EXTENSION *ext = device->DeviceExtension;
    switch (stack->MinorFunction) {
        case IRP_MN_SURPRISE_REMOVAL:
        case IRP_MN_REMOVE_DEVICE:
            InterlockedExchange(&device_of(device)->removed, 1);
            irp->IoStatus.Status = STATUS_SUCCESS;
            break;
        case IRP_MN_START_DEVICE:
        case IRP_MN_STOP_DEVICE:
        case IRP_MN_QUERY_REMOVE_DEVICE:
        case IRP_MN_CANCEL_REMOVE_DEVICE:
            irp->IoStatus.Status = STATUS_SUCCESS;
            break;
    }
    IoSkipCurrentIrpStackLocation(irp);
    return IoCallDriver(ext->NextDeviceObject, irp);
}

static NTSTATUS WINAPI power(DEVICE_OBJECT *device, IRP *irp) {
    MINIDRIVER_DEVICE_EXTENSION *ext = device->DeviceExtension;
    PoStartNextPowerIrp(irp);
    IoSkipCurrentIrpStackLocation(irp);
    return PoCallDriver(ext->NextDeviceObject, irp);
}

/* Which interface the device is, by its hardware id (virtual-mouse.exe gives each its own). */
static NTSTATUS WINAPI add_device(DRIVER_OBJECT *driver, DEVICE_OBJECT *device) {
    MINIDRIVER_DEVICE_EXTENSION *ext = device->DeviceExtension;
    struct vmouse_device *impl = ext->MiniDeviceExtension;
    WCHAR ids[256];
    ULONG size = 0, i;
    (void)driver;
    impl->events = FALSE;
    impl->removed = 0;
    if (!IoGetDeviceProperty(ext->PhysicalDeviceObject, DevicePropertyHardwareID, sizeof(ids) - 2,
                             ids, &size)) {
        ids[min(size / sizeof(WCHAR), 255)] = 0;
        for (i = 0; ids[i]; ++i)
            if (ids[i] == L'\\' && (ids[i + 1] == L'E' || ids[i + 1] == L'e')) impl->events = TRUE;
    }
    device->Flags &= ~DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

static void WINAPI unload(DRIVER_OBJECT *driver) {
    (void)driver;
}

NTSTATUS WINAPI DriverEntry(DRIVER_OBJECT *driver, UNICODE_STRING *registry) {
    MINIDRIVER_REGISTRATION registration;
    RtlZeroMemory(&registration, sizeof(registration));
    registration.Revision = MINIDRIVER_REVISION;
    registration.DriverObject = driver;
    registration.RegistryPath = registry;
    registration.DeviceExtensionSize = sizeof(struct vmouse_device);
    registration.DevicesArePolled = FALSE;

    driver->DriverExtension->AddDevice = add_device;
    driver->DriverUnload = unload;
    driver->MajorFunction[IRP_MJ_PNP] = pnp;
    driver->MajorFunction[IRP_MJ_POWER] = power;
    driver->MajorFunction[IRP_MJ_INTERNAL_DEVICE_CONTROL] = internal_ioctl;
    return HidRegisterMinidriver(&registration);
}
