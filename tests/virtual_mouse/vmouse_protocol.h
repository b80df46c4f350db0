/* What the virtual mouse's driver and its firmware (virtual-mouse.exe serve) say to each other
 * over one named pipe, and what virtual-mouse.exe's other commands say to the firmware. C, for
 * the driver's sake.
 *
 * Every exchange is one request message and one reply message on a fresh connection:
 *   request  [operation][interface][length, 2 bytes little-endian][data]
 *   reply    [status][length, 2 bytes little-endian][data]
 * A status of 0 is success. Reports travel whole, report id first, as an application passes them
 * to the HID functions. */
#ifndef VENTRIO_VMOUSE_PROTOCOL_H
#define VENTRIO_VMOUSE_PROTOCOL_H

#define VMOUSE_PIPE_LEAF L"ventrio-virtual-mouse"
#define VMOUSE_PIPE_NAME L"\\\\.\\pipe\\" VMOUSE_PIPE_LEAF

/* operations */
#define VMOUSE_SET_FEATURE 'S'  /* data: the 9-byte feature report */
#define VMOUSE_GET_FEATURE 'G'  /* reply: the 9-byte feature report */
#define VMOUSE_WRITE_OUTPUT 'W' /* data: the 65-byte output report */
#define VMOUSE_READ_INPUT 'R'   /* reply: one input report; waits at most VMOUSE_READ_WAIT_MS */
#define VMOUSE_SEND_EVENT 'E'   /* data: an input report for the event interface */
#define VMOUSE_DUMP 'D'         /* reply: the mouse's memory as JSON */
#define VMOUSE_QUIT 'Q'         /* the firmware ends once it has replied */

/* interfaces */
#define VMOUSE_COMMAND_INTERFACE 'C'
#define VMOUSE_EVENT_INTERFACE 'V'

/* statuses */
#define VMOUSE_OK 0
#define VMOUSE_FAILED 1  /* the mouse refused the report */
#define VMOUSE_NO_DATA 2 /* a read found nothing within its wait */

#define VMOUSE_READ_WAIT_MS 100
#define VMOUSE_MAX_MESSAGE 65535

#endif
